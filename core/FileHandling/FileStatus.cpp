/*
 * Reads the record of a path through the installed function, or through the standard library and
 * Qt when there is none. The function pointer is process-wide and atomic, and each call loads it
 * once, so a call uses one reading from start to end.
 */
#include "core/FileHandling/FileStatus.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <system_error>

namespace mervane::core {

namespace {

std::atomic<bool (*)(const QString&, FileStatus::Record&)> readOperation { nullptr };

std::int64_t nanosecondsOf(std::filesystem::file_time_type time)
{
    // file_clock has an epoch of its own, so the time is moved to the system clock, which counts
    // from 1970.
    const auto since = std::chrono::file_clock::to_sys(time).time_since_epoch();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(since).count();
}

} // namespace

void FileStatus::install(Operations operations)
{
    readOperation = operations.read;
}

FileStatus::Record FileStatus::of(const QString& path)
{
    if (path.isEmpty())
        return {};
    if (const auto call = readOperation.load()) {
        Record record;
        // A failed read drops whatever the function had already filled in.
        return call(path, record) ? record : Record {};
    }
    return portable(path);
}

FileStatus::Record FileStatus::portable(const QString& path)
{
    Record record;
    if (path.isEmpty())
        return record;
    const std::filesystem::path file(QFile::encodeName(path).toStdString());
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::symlink_status(file, error);
    if (error || !std::filesystem::exists(status))
        return record;
    // A link ends here because the size and time calls below follow links and would describe the
    // target.
    if (std::filesystem::is_symlink(status)) {
        record.kind = Kind::Link;
        return record;
    }
    record.kind = std::filesystem::is_regular_file(status) ? Kind::Regular : Kind::Other;
    if (record.kind == Kind::Regular) {
        const auto size = std::filesystem::file_size(file, error);
        // -1 tells an unreadable size from an empty file, whose length is 0.
        record.length = error ? -1 : static_cast<std::int64_t>(size);
    }
    const auto written = std::filesystem::last_write_time(file, error);
    record.lastWriteTime = error ? 0 : nanosecondsOf(written);
    const QDateTime changed = QFileInfo(path).metadataChangeTime();
    // Milliseconds become nanoseconds: 5 becomes 5,000,000.
    record.changeTime = changed.isValid() ? changed.toMSecsSinceEpoch() * 1'000'000 : 0;
    return record;
}

} // namespace mervane::core
