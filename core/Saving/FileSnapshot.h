// What a file looked like when it was read: its identity (device and inode), length, last-write and
// change times, whether it is a link and whether it is a regular file (FileStatus).
//
// A save commits only while the destination still matches the snapshot taken when it was read, so a
// file that another program changed in the meantime is never overwritten: also one written anew
// with its old length and last-write time put back (rsync -t, exiftool -P), whose identity or change
// time differs.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace mervane::core {

struct FileSnapshot
{
    std::int64_t Length = 0;
    // The file's own last-write time at the file system's full resolution, in nanoseconds since
    // 1970-01-01 UTC (finer than 100 ns on Linux).
    std::int64_t LastWriteTimeUtc = 0;
    // The time of its last change of contents or status (a rewrite, a rename, new permissions).
    std::int64_t ChangeTimeUtc = 0;
    // Which file it is: another file moved into its place has another inode. 0 where the system
    // does not say.
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    // A symbolic link (the counterpart of a reparse point); never written through.
    bool IsReparsePoint = false;
    // A regular file (not a link, device, FIFO, socket or folder); only such a file is replaced.
    bool IsRegularFile = false;

    bool operator==(const FileSnapshot&) const = default;

    // None when nothing exists at the path (a dangling link does exist: it is a link).
    static std::optional<FileSnapshot> TryCreate(const QString& path);

    // Without a snapshot: true while nothing exists at the path. With one: true while a file exists
    // there and a fresh snapshot of it equals the given one.
    static bool StillMatches(const QString& path, const std::optional<FileSnapshot>& snapshot);
};

} // namespace mervane::core
