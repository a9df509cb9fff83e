/*
 * Builds the candidate paths of one configuration file from the environment, the executable's
 * folder and an optional override. The per-user and local paths both end in joinPath, and
 * TryGetCurrentUserConfigPath tests them in that order. The override is process-wide state behind
 * a mutex, since saves on pool threads read it too.
 */
#include "core/Config/ConfigFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QStandardPaths>

namespace mervane::core {

namespace {

QMutex& folderMutex()
{
    static QMutex mutex;
    return mutex;
}

std::optional<QString>& localFolderOverride()
{
    static std::optional<QString> folder;
    return folder;
}

QString userConfigHome()
{
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored, as the XDG specification requires.
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg))
        return xdg;
    return QDir::homePath() + QStringLiteral("/.config");
}

} // namespace

ConfigFile::ConfigFile(QString fileName)
    : m_fileName(std::move(fileName))
{ }

QString ConfigFile::ConfigPath() const
{
    return joinPath(QStringLiteral("Mervane/Config"), m_fileName);
}

QString ConfigFile::RoamingConfigPath() const
{
    const QString root = qEnvironmentVariable("MERVANE_CONFIG_ROOT");
    // A relative root is resolved against the current directory: "../cfg" in "/srv/app" gives
    // "/srv/cfg".
    if (!root.trimmed().isEmpty())
        return joinPath(QDir::cleanPath(QDir::current().absoluteFilePath(root)), m_fileName);
    return joinPath(userConfigHome(), ConfigPath());
}

QString ConfigFile::LocalConfigPath() const
{
    return joinPath(localConfigFolder(), m_fileName);
}

QString ConfigFile::TryGetCurrentUserConfigPath() const
{
    const QString roaming = RoamingConfigPath();
    if (fileExists(roaming))
        return roaming;
    const QString local = LocalConfigPath();
    if (fileExists(local))
        return local;
    return QStringLiteral("");
}

void ConfigFile::setLocalConfigFolder(const std::optional<QString>& folder)
{
    QMutexLocker lock(&folderMutex());
    localFolderOverride() = folder;
}

std::optional<QString> ConfigFile::localConfigFolderOverride()
{
    QMutexLocker lock(&folderMutex());
    return localFolderOverride();
}

QString ConfigFile::localConfigFolder()
{
    {
        // The override is read directly here because the mutex is not recursive: calling
        // localConfigFolderOverride under this lock would deadlock.
        QMutexLocker lock(&folderMutex());
        if (localFolderOverride())
            return *localFolderOverride();
    }
    return joinPath(QCoreApplication::applicationDirPath(), QStringLiteral("Config"));
}

// A rooted b discards a, so a file name starting with "/" makes the per-user and local paths
// identical.
QString ConfigFile::joinPath(const QString& a, const QString& b)
{
    if (b.startsWith(u'/') || a.isEmpty())
        return b;
    if (b.isEmpty())
        return a;
    if (a.endsWith(u'/'))
        return a + b;
    return a + u'/' + b;
}

bool ConfigFile::fileExists(const QString& path)
{
    if (path.isEmpty() || path.endsWith(u'/'))
        return false;
    // isFile follows links, so a link to a regular file counts as one.
    return QFileInfo(path).isFile();
}

} // namespace mervane::core
