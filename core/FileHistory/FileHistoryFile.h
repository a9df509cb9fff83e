// Reads and writes the text of "FileHistory.json".
//
// The root object holds "IsSortingDescending" (a missing key reads as true) and "Entries", an
// array of objects with "Path" (string or null; missing reads as null) and "IsPinned" (missing
// reads as false). Keys are matched case-sensitively, unknown keys are skipped, one trailing comma
// is accepted, comments are not; a value of another type, a missing or null "Entries" or a root
// that is not an object makes the text unreadable. A leading byte-order mark selects the encoding.
// The written text is indented by two blanks, pure ASCII, keys in the order above.
//
// Reading is bounded: a text larger than MaxFileBytes is unreadable (the program writes at most 55
// entries), and of the entries read only the first KeptPinnedEntries pinned ones and the newest
// KeptUnpinnedEntries unpinned ones (the last in the file) are kept, in the file's order.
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

    static constexpr qint64 MaxFileBytes = 2 * 1024 * 1024;
    static constexpr int KeptUnpinnedEntries = 50;
    static constexpr int KeptPinnedEntries = 100;

    static ReadResult read(QByteArrayView bytes);
    static QByteArray write(const FileHistoryEntries& record);
};

} // namespace mervane::core
