// The folded names of the folder list the file search last used, shared by the searches of one
// pop-up: a search (or the pop-up opening) on the same list reuses them, one on another list folds
// that list and keeps it instead. Any thread.
#pragma once

#include "core/FileSearch/FileSearchIndex.h"

#include <QList>

#include <memory>
#include <mutex>
#include <stop_token>

namespace mervane::core {

class FileSearchIndexCache
{
public:
    // The index of `files`, folded now when the kept one is for another list. A fold stopped midway
    // gives an incomplete index and is not kept.
    std::shared_ptr<const FileSearchIndex> indexFor(const QList<QFileInfo>& files, std::stop_token stop = {});
    // Whether the kept index is for `files`.
    bool holds(const QList<QFileInfo>& files) const;

private:
    mutable std::mutex m_mutex;
    std::shared_ptr<const FileSearchIndex> m_index;
};

} // namespace mervane::core
