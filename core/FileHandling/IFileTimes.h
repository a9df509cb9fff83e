// The times of a file that the sort orders compare, at the precision its file system keeps them.
//
// QFileInfo rounds file times to milliseconds, so files written within one millisecond would
// compare equal; the platform layer reads the system's own times (nanoseconds on Linux).
#pragma once

#include <QString>

namespace mervane::core {

enum class FileTimeKind {
    // Where the file system records it; otherwise the older of the change and modification times.
    Creation,
    LastAccess,
    LastWrite,
};

class IFileTimes
{
public:
    virtual ~IFileTimes() = default;

    // Nanoseconds since 1970-01-01 UTC; 0 when the file cannot be read.
    virtual qint64 timeOf(const QString& path, FileTimeKind kind) const = 0;
};

// The portable fallback: QFileInfo's times, at its millisecond precision.
class FileInfoTimes : public IFileTimes
{
public:
    qint64 timeOf(const QString& path, FileTimeKind kind) const override;
};

} // namespace mervane::core
