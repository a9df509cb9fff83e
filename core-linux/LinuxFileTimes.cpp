/*
 * Reads one time of a file per call through statx, as nanoseconds since 1970. Links are followed,
 * so a link gives its target's times; a failed call gives 0.
 */
#include "core-linux/LinuxFileTimes.h"

#include <QFile>

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>

namespace mervane::platform {

namespace {

qint64 nanoseconds(const struct statx_timestamp& time)
{
    return qint64(time.tv_sec) * 1'000'000'000 + qint64(time.tv_nsec);
}

} // namespace

qint64 LinuxFileTimes::timeOf(const QString& path, core::FileTimeKind kind) const
{
    struct statx status
    { };
    const unsigned int wanted = STATX_ATIME | STATX_MTIME | STATX_CTIME | STATX_BTIME;
    if (statx(AT_FDCWD, QFile::encodeName(path).constData(), AT_STATX_SYNC_AS_STAT, wanted, &status) != 0)
        return 0;
    switch (kind) {
    case core::FileTimeKind::Creation:
        if (status.stx_mask & STATX_BTIME)
            return nanoseconds(status.stx_btime);
        // Without a recorded birth time the earlier of the two stands in: a write time set back to
        // 100 with a change time of 500 gives 100.
        return std::min(nanoseconds(status.stx_ctime), nanoseconds(status.stx_mtime));
    case core::FileTimeKind::LastAccess:
        return nanoseconds(status.stx_atime);
    case core::FileTimeKind::LastWrite:
        return nanoseconds(status.stx_mtime);
    }
    return 0;
}

} // namespace mervane::platform
