/*
 * Registers the two sync calls with core::FileSync; both run fsync through retried, so a signal
 * arriving meanwhile does not count as a failure.
 */
#include "core-linux/LinuxFileSync.h"

#include "core/FileHandling/FileSync.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace mervane::platform {

namespace {

int retried(int (*call)(int), int descriptor)
{
    int result = 0;
    // errno means something only after a failed call, so the result is tested first.
    do
        result = call(descriptor);
    while (result != 0 && errno == EINTR);
    return result;
}

} // namespace

void LinuxFileSync::install()
{
    core::FileSync::install({ &LinuxFileSync::syncFile, &LinuxFileSync::syncFolder });
}

bool LinuxFileSync::syncFile(int descriptor)
{
    return descriptor >= 0 && retried(&::fsync, descriptor) == 0;
}

bool LinuxFileSync::syncFolder(const QString& path)
{
    const int folder = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return false;
    // Some file systems cannot sync a folder (EINVAL): their renames need no sync of it.
    const bool synced = retried(&::fsync, folder) == 0 || errno == EINVAL;
    ::close(folder);
    // The outcome was settled before close, which may overwrite the errno it depends on.
    return synced;
}

} // namespace mervane::platform
