#include "core-linux/LinuxUnnamedFiles.h"

#include "core/FileHandling/UnnamedFiles.h"

#include <QByteArray>
#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace mervane::platform {

void LinuxUnnamedFiles::install()
{
    core::UnnamedFiles::install({ &LinuxUnnamedFiles::open, &LinuxUnnamedFiles::link, &LinuxUnnamedFiles::path });
}

int LinuxUnnamedFiles::open(const QString& folder)
{
    // File systems without unnamed files (and kernels before 3.11) answer EOPNOTSUPP, EISDIR or
    // EINVAL: the caller writes under a temporary name then.
    int descriptor = -1;
    do
        descriptor = ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    while (descriptor < 0 && errno == EINTR);
    return descriptor;
}

bool LinuxUnnamedFiles::link(int descriptor, const QString& path)
{
    if (descriptor < 0)
        return false;
    // linkat never replaces a name: a file or link that is already there makes it fail (EEXIST).
    // The open file is reached through its entry in /proc; AT_EMPTY_PATH would need a privilege.
    return ::linkat(AT_FDCWD, QFile::encodeName(LinuxUnnamedFiles::path(descriptor)).constData(), AT_FDCWD,
               QFile::encodeName(path).constData(), AT_SYMLINK_FOLLOW)
        == 0;
}

QString LinuxUnnamedFiles::path(int descriptor)
{
    return QStringLiteral("/proc/self/fd/") + QString::number(descriptor);
}

} // namespace mervane::platform
