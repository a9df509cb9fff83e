// Reads the files of a folder, as fast as the platform allows (one pass over the directory entries,
// their types taken from the entries themselves). The file list uses it where the platform layer
// offers one; otherwise the list reads folders through Qt.
#pragma once

#include <QFileInfo>
#include <QList>
#include <QStringView>

#include <atomic>
#include <functional>
#include <stop_token>

namespace mervane::core {

class IFolderReader
{
public:
    using NameFilter = std::function<bool(QStringView name)>;

    virtual ~IFolderReader() = default;

    // The files of folder whose names pass accept, hidden ones included, links to files too (links
    // to folders and broken links not); with recursive, those of its sub-folders as well (links to
    // folders are not followed, unreadable sub-folders are skipped). No order is promised. Ends
    // early, with what it found so far, once stop is requested. A name that cannot be held as text (not
    // UTF-8: as text it would name another file) is left out, a file's counted in leftOut when given,
    // a sub-folder's not entered.
    virtual QList<QFileInfo> filesIn(const QString& folder, bool recursive, const NameFilter& accept,
        std::stop_token stop, std::atomic<int>* leftOut = nullptr) const = 0;
};

} // namespace mervane::core
