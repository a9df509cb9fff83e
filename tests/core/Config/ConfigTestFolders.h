// A private configuration environment for one test: the per-user folder (MERVANE_CONFIG_ROOT or
// XDG_CONFIG_HOME) and the local folder both point into a temporary folder.
#pragma once

#include "core/Config/ConfigFile.h"
#include "tests/support/TestFolders.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <memory>

namespace mervane::test {

class ConfigTestFolders
{
public:
    enum class PerUser { ConfigRoot, XdgConfigHome };

    explicit ConfigTestFolders(PerUser perUser = PerUser::ConfigRoot)
    {
        m_usesConfigRoot = perUser == PerUser::ConfigRoot;
        if (m_usesConfigRoot) {
            m_root = std::make_unique<ConfigRootGuard>(m_temp.filePath(QStringLiteral("user")));
        } else {
            m_root = std::make_unique<ConfigRootGuard>();
        }
        m_xdg = std::make_unique<ScopedEnv>("XDG_CONFIG_HOME", m_temp.filePath(QStringLiteral("xdg")).toUtf8());
        m_local = std::make_unique<LocalConfigGuard>(localFolder());
    }

    // The per-user folder (the MERVANE_CONFIG_ROOT folder or the XDG one with Mervane/Config).
    QString userFolder() const
    {
        return m_usesConfigRoot ? m_temp.filePath(QStringLiteral("user"))
                                : m_temp.filePath(QStringLiteral("xdg/Mervane/Config"));
    }
    QString localFolder() const { return m_temp.filePath(QStringLiteral("local/Config")); }
    QString userFile(const QString& name) const { return userFolder() + u'/' + name; }
    QString localFile(const QString& name) const { return localFolder() + u'/' + name; }

    void makeUserFolder() const { QDir().mkpath(userFolder()); }
    void makeLocalFolder() const { QDir().mkpath(localFolder()); }
    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(path.left(path.lastIndexOf(u'/')));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(bytes);
    }
    static QByteArray readFile(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    const TempFolder& temp() const { return m_temp; }

private:
    TempFolder m_temp;
    std::unique_ptr<ConfigRootGuard> m_root;
    std::unique_ptr<ScopedEnv> m_xdg;
    std::unique_ptr<LocalConfigGuard> m_local;
    bool m_usesConfigRoot = true;
};

// True when the process can write to read-only files (it runs with root's rights), so tests of
// refused access cannot run.
inline bool writesIgnorePermissions(const TempFolder& folder)
{
    const QString probe = folder.write(QStringLiteral("permission-probe"), "x");
    QFile::setPermissions(probe, QFileDevice::ReadOwner);
    QFile file(probe);
    const bool writable = file.open(QIODevice::WriteOnly | QIODevice::Append);
    file.close();
    QFile::setPermissions(probe, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QFile::remove(probe);
    return writable;
}

} // namespace mervane::test
