// The lists of files that desktop programs put on the clipboard and in drags: "text/uri-list" (one
// link a line, lines starting with "#" are comments) and GNOME's "x-special/gnome-copied-files"
// ("copy" or "cut", then one link a line). Read from the bytes as they came, so that hostile data
// costs no more than its size: at most MaxEntries links are taken. Pure, any thread.
#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace mervane::core {

class CopiedFilesList
{
public:
    // Links past this many are left out: no paste or drop opens more than a handful.
    static constexpr qsizetype MaxEntries = 1000;

    struct LocalFiles
    {
        QStringList Paths;
        // Local files whose names are not UTF-8: as text they would name other files, or none.
        int Unreadable = 0;
    };

    // The links of a URI list.
    static QList<QUrl> uriList(QByteArrayView bytes);
    // The links of GNOME's list; none when it does not start with "copy" or "cut".
    static std::optional<QList<QUrl>> gnomeList(QByteArrayView bytes);

    // The local path of a "file:" link with no host or the host "localhost" (the same file); none for
    // any other link, a file on another host among them, and for a link whose path is not a whole
    // path or holds a NUL.
    static std::optional<QString> localPath(const QUrl& url);
    // The local paths of the links that name local files, in their order; the others are left out.
    static LocalFiles localFiles(const QList<QUrl>& urls);
};

} // namespace mervane::core
