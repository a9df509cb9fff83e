// The rows of the recent-files menu, built from a copy of the history: a section of pinned entries
// (a heading, the rows, a separator) when any is pinned, then the unpinned entries, each numbered by
// its place among the unpinned entries, oldest first. The number stays with its entry whatever the
// display order: with IsSortingDescending set the rows run oldest first, otherwise newest first.
#pragma once

#include "core/FileHistory/FileHistoryEntry.h"

#include <QList>
#include <QString>

namespace mervane::core {

struct FileHistoryMenuRow
{
    enum class Kind { PinnedHeading, Entry, Separator };

    Kind kind = Kind::Entry;
    QString path; // the entry's path as stored; empty for an entry without one
    QString name; // what the row shows: the path's last part, cut to 42 characters and "..."
    int number = 0; // place among the unpinned entries from 1; 0 for a pinned row
    bool pinned = false;
    bool active = false; // the row of the file (or browsed archive) on show

    bool operator==(const FileHistoryMenuRow&) const = default;
};

class FileHistoryMenuBuilder
{
public:
    static constexpr int MaxNameLength = 42;

    // `activePath` is the browsed archive's path while one is browsed, else the shown file's path;
    // it matches a row exactly, letter case included.
    static QList<FileHistoryMenuRow> BuildMenu(
        const QList<FileHistoryEntry>& entries, const QString& activePath, bool isSortingDescending);
    // The text after the last "\" or "/", cut to its first 42 characters followed by "...".
    static QString NameOf(const QString& path);
};

} // namespace mervane::core
