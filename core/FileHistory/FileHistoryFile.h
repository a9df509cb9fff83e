// Reads and writes the text of "FileHistory.json".
//
// The root object holds "IsSortingDescending" (a missing key reads as true) and "Entries", an
// array of objects with "Path" (string or null; missing reads as null) and "IsPinned" (missing
// reads as false). Keys are matched case-sensitively, unknown keys are skipped, one trailing comma
// is accepted, comments are not; a value of another type, a missing or null "Entries" or a root
// that is not an object makes the text unreadable. A leading byte-order mark selects the encoding.
// The written text is indented by two blanks, pure ASCII, keys in the order above.
#pragma once

#include "core/FileHistory/FileHistoryEntry.h"

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

namespace mervane::core {

class FileHistoryFile
{
public:
    struct ReadResult
    {
        // Set whenever the root object could be read far enough to have it.
        std::optional<bool> IsSortingDescending;
        // Absent when the text is unreadable.
        std::optional<QList<FileHistoryEntry>> Entries;
    };

    static ReadResult read(QByteArrayView bytes);
    static QByteArray write(const FileHistoryEntries& record);
};

} // namespace mervane::core
