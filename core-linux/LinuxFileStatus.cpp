/*
 * Registers read with core::FileStatus and translates one statx result into a record. A failed
 * call returns false before the record is touched; a successful one resets it first, so no field
 * survives from an earlier use.
 */
#include "core-linux/LinuxFileStatus.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace mervane::platform {

namespace {

std::int64_t nanosecondsOf(const struct statx_timestamp& time)
{
    // The nanoseconds count forward from the second, also before 1970: -1 s with 500,000,000 ns
    // gives -500,000,000.
    return std::int64_t(time.tv_sec) * 1'000'000'000 + std::int64_t(time.tv_nsec);
}

} // namespace

void LinuxFileStatus::install()
{
    core::FileStatus::install({ &LinuxFileStatus::read });
}

bool LinuxFileStatus::read(const QString& path, core::FileStatus::Record& record)
{
    using Kind = core::FileStatus::Kind;
    struct statx status
    { };
    const unsigned int wanted = STATX_TYPE | STATX_SIZE | STATX_MTIME | STATX_CTIME | STATX_INO;
    if (path.isEmpty()
        || statx(AT_FDCWD, QFile::encodeName(path).constData(), AT_SYMLINK_NOFOLLOW | AT_STATX_SYNC_AS_STAT, wanted,
               &status)
            != 0)
        return false;
    record = {};
    // A link gets its kind alone: the size, times and inode here are the link's own, not its
    // target's, so those fields keep their defaults.
    if (S_ISLNK(status.stx_mode)) {
        record.kind = Kind::Link;
        return true;
    }
    record.kind = S_ISREG(status.stx_mode) ? Kind::Regular : Kind::Other;
    if (record.kind == Kind::Regular)
        record.length = std::int64_t(status.stx_size);
    record.lastWriteTime = nanosecondsOf(status.stx_mtime);
    record.changeTime = nanosecondsOf(status.stx_ctime);
    record.device = makedev(status.stx_dev_major, status.stx_dev_minor);
    record.inode = status.stx_ino;
    return true;
}

} // namespace mervane::platform
