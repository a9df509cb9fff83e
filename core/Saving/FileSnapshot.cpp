/*
 * Records a file's state and later tells whether the path still holds the same file, by taking a
 * second record and comparing the two field by field.
 */
#include "core/Saving/FileSnapshot.h"

#include "core/FileHandling/FileStatus.h"

namespace mervane::core {

std::optional<FileSnapshot> FileSnapshot::TryCreate(const QString& path)
{
    const FileStatus::Record status = FileStatus::of(path);
    if (status.kind == FileStatus::Kind::Missing)
        return std::nullopt;
    FileSnapshot snapshot;
    snapshot.IsReparsePoint = status.kind == FileStatus::Kind::Link;
    if (snapshot.IsReparsePoint)
        return snapshot; // a link is refused whatever it points at; its target is not examined
    // Folders and devices get a snapshot too, with this flag false.
    snapshot.IsRegularFile = status.kind == FileStatus::Kind::Regular;
    snapshot.Length = status.length;
    snapshot.LastWriteTimeUtc = status.lastWriteTime;
    snapshot.ChangeTimeUtc = status.changeTime;
    snapshot.Device = status.device;
    snapshot.Inode = status.inode;
    return snapshot;
}

bool FileSnapshot::StillMatches(const QString& path, const std::optional<FileSnapshot>& snapshot)
{
    const std::optional<FileSnapshot> now = TryCreate(path);
    // No snapshot stands for a path where nothing existed, so a file that has appeared since is a
    // mismatch.
    if (!snapshot)
        return !now.has_value();
    return now.has_value() && *now == *snapshot;
}

} // namespace mervane::core
