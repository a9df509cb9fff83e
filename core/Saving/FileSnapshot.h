// What a file looked like when a save began: its length, last-write time, whether it is a link and
// whether it is a regular file.
//
// A save commits only while the destination still matches the snapshot taken at its start, so a file
// that another program changed in the meantime is never overwritten.
#pragma once

#include <QString>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>

namespace mervane::core {

struct FileSnapshot
{
    std::int64_t Length = 0;
    // The file's own last-write time at the file system's full resolution (finer than 100 ns on Linux).
    std::filesystem::file_time_type LastWriteTimeUtc {};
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
