// What one look at a path tells, without following a link: the kind of entry, its length, its
// last-write and change times and its identity (device and inode). The checks that a file is still
// the one that was read compare all of it: a file written anew with its old length and time put
// back (rsync -t, exiftool -P) has another identity, or at least another change time.
//
// The platform layer installs the system's call once at start-up (statx on Linux: nanoseconds,
// device and inode from one call). Until then (tools, tests that install none) the portable reading
// is used: std::filesystem for kind, length and last-write time, QFileInfo for the change time (to
// the millisecond), and no identity.
#pragma once

#include <QString>

#include <cstdint>

namespace mervane::core {

class FileStatus
{
public:
    enum class Kind { Missing, Link, Regular, Other };

    struct Record
    {
        Kind kind = Kind::Missing;
        // Of a regular file; 0 otherwise.
        std::int64_t length = 0;
        // Nanoseconds since 1970-01-01 UTC.
        std::int64_t lastWriteTime = 0;
        std::int64_t changeTime = 0;
        // 0 when unknown (the portable reading).
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
    };

    struct Operations
    {
        // The record of the entry at path, a link itself and not what it points at; false when
        // nothing can be read there (missing, or a folder on the way that may not be searched).
        bool (*read)(const QString& path, Record& record) = nullptr;
    };

    static void install(Operations operations);

    // A missing record (kind Missing) when nothing can be read at the path.
    static Record of(const QString& path);
    // The portable reading, whatever is installed.
    static Record portable(const QString& path);
};

} // namespace mervane::core
