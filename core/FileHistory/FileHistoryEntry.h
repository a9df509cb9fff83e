// One entry of the recent-files history and the record of "FileHistory.json".
#pragma once

#include <QList>
#include <QString>

namespace mervane::core {

struct FileHistoryEntry
{
    // The path exactly as it was added: a file, an archive or a link; null only when a hand-edited
    // file lacks it.
    QString Path;
    bool IsPinned = false;

    bool operator==(const FileHistoryEntry&) const = default;
};

struct FileHistoryEntries
{
    // A file without the key reads as true.
    bool IsSortingDescending = true;
    QList<FileHistoryEntry> Entries;
};

} // namespace mervane::core
