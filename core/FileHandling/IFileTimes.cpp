#include "core/FileHandling/IFileTimes.h"

#include <QDateTime>
#include <QFileInfo>

#include <algorithm>

namespace mervane::core {

namespace {

constexpr qint64 NanosecondsPerMillisecond = 1'000'000;

qint64 nanoseconds(const QDateTime& time)
{
    return time.isValid() ? time.toMSecsSinceEpoch() * NanosecondsPerMillisecond : 0;
}

} // namespace

qint64 FileInfoTimes::timeOf(const QString& path, FileTimeKind kind) const
{
    const QFileInfo file(path);
    switch (kind) {
    case FileTimeKind::Creation: {
        const QDateTime birth = file.birthTime();
        if (birth.isValid())
            return nanoseconds(birth);
        return std::min(nanoseconds(file.metadataChangeTime()), nanoseconds(file.lastModified()));
    }
    case FileTimeKind::LastAccess:
        return nanoseconds(file.lastRead());
    case FileTimeKind::LastWrite:
        return nanoseconds(file.lastModified());
    }
    return 0;
}

} // namespace mervane::core
