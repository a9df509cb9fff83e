// A file system of a few kilobytes mounted on a folder for the length of a test (a tmpfs), where a
// write runs out of room as on a full disk. Mounting needs root; `mounted()` says whether it worked,
// and the test skips otherwise.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <unistd.h>

namespace mervane::test {

class SmallFileSystem
{
public:
    SmallFileSystem(const QString& folder, const QString& size)
        : m_folder(folder)
    {
        m_mounted = geteuid() == 0
            && QProcess::execute(QStringLiteral("mount"),
                   { QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                       QStringLiteral("size=") + size, QStringLiteral("tmpfs"), folder })
                == 0;
    }
    ~SmallFileSystem()
    {
        if (m_mounted)
            QProcess::execute(QStringLiteral("umount"), { m_folder });
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool mounted() const { return m_mounted; }

private:
    QString m_folder;
    bool m_mounted = false;
};

} // namespace mervane::test
