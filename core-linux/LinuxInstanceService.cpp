/*
 * Tells whether the current user runs this program a second time, and which user is at the other
 * end of a local socket. For the first, the numbered folders of /proc are walked and the file name
 * behind each exe link is compared with that of /proc/self/exe, so copies in different folders
 * count as the same program. Nothing is cached: each call looks again.
 */
#include "core-linux/LinuxInstanceService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mervane::platform {

int LinuxInstanceService::countOtherProcessesNamed(const QString& executableName)
{
    if (executableName.isEmpty())
        return 0;
    const QString self = QString::number(::getpid());
    const uid_t user = ::getuid();
    int count = 0;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool isNumber = false;
        entry.toInt(&isNumber);
        // Process folders have numeric names; others, such as /proc/sys, fail the conversion.
        if (!isNumber || entry == self)
            continue;
        const QByteArray procEntry = QFile::encodeName(QStringLiteral("/proc/") + entry);
        struct stat info
        { };
        // A process may end after the listing was made; stat then fails and it is not counted.
        if (::stat(procEntry.constData(), &info) != 0 || info.st_uid != user)
            continue;
        // The executable's own name; a process of another user cannot be read and is skipped above.
        const QString target = QFileInfo(QStringLiteral("/proc/%1/exe").arg(entry)).symLinkTarget();
        if (!target.isEmpty() && QFileInfo(target).fileName() == executableName)
            ++count;
    }
    return count;
}

bool LinuxInstanceService::CheckIfAnotherInstanceIsRunning() const
{
    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    return countOtherProcessesNamed(QFileInfo(self).fileName()) > 0;
}

quint32 LinuxInstanceService::CurrentUserId() const
{
    return ::getuid();
}

std::optional<quint32> LinuxInstanceService::PeerUserId(qintptr socketDescriptor) const
{
    if (socketDescriptor < 0)
        return std::nullopt;
    ucred credentials {};
    socklen_t length = sizeof credentials;
    // The kernel gives the ids recorded for the peer when the connection was made. An answer of
    // another length is refused, since credentials would not be filled as expected.
    if (::getsockopt(static_cast<int>(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0
        || length != sizeof credentials)
        return std::nullopt;
    return credentials.uid;
}

} // namespace mervane::platform
