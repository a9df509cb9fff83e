#include "core-linux/LinuxNewNameOperations.h"

#include "core/FileHandling/NewNameOperations.h"

#include <QFile>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace mervane::platform {

namespace {

std::error_code resultOf(int result)
{
    return result == 0 ? std::error_code() : std::error_code(errno, std::generic_category());
}

} // namespace

void LinuxNewNameOperations::install()
{
    core::NewNameOperations::install({ &LinuxNewNameOperations::link, &LinuxNewNameOperations::renameNoReplace });
}

std::error_code LinuxNewNameOperations::link(const QString& source, const QString& destination)
{
    return resultOf(::link(QFile::encodeName(source).constData(), QFile::encodeName(destination).constData()));
}

std::error_code LinuxNewNameOperations::renameNoReplace(const QString& source, const QString& destination)
{
    // Kernels before 3.15 answer ENOSYS, file systems without the flag EINVAL: both count as "not
    // to be had" for the caller.
    return resultOf(::renameat2(AT_FDCWD, QFile::encodeName(source).constData(), AT_FDCWD,
        QFile::encodeName(destination).constData(), RENAME_NOREPLACE));
}

} // namespace mervane::platform
