#include "core/Saving/FileSnapshot.h"

#include <QFile>

#include <system_error>

namespace mervane::core {
namespace {

std::filesystem::path nativePath(const QString& path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

} // namespace

std::optional<FileSnapshot> FileSnapshot::TryCreate(const QString& path)
{
    if (path.isEmpty())
        return std::nullopt;
    const std::filesystem::path file = nativePath(path);
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::symlink_status(file, error);
    if (error || !std::filesystem::exists(status))
        return std::nullopt;

    FileSnapshot snapshot;
    snapshot.IsReparsePoint = std::filesystem::is_symlink(status);
    if (snapshot.IsReparsePoint)
        return snapshot; // a link is refused whatever it points at; its target is not examined
    snapshot.IsRegularFile = std::filesystem::is_regular_file(status);
    if (snapshot.IsRegularFile) {
        const auto size = std::filesystem::file_size(file, error);
        snapshot.Length = error ? -1 : static_cast<std::int64_t>(size);
    }
    snapshot.LastWriteTimeUtc = std::filesystem::last_write_time(file, error);
    if (error)
        snapshot.LastWriteTimeUtc = {};
    return snapshot;
}

bool FileSnapshot::StillMatches(const QString& path, const std::optional<FileSnapshot>& snapshot)
{
    const std::optional<FileSnapshot> now = TryCreate(path);
    if (!snapshot)
        return !now.has_value();
    return now.has_value() && *now == *snapshot;
}

} // namespace mervane::core
