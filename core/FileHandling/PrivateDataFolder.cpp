#include "core/FileHandling/PrivateDataFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace mervane::core {

namespace {

// The folder and the parents it lacks, each made for the user alone.
bool makeUserFolder(const QString& path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return true;
    if (info.exists() || info.isSymLink())
        return false;
    const QString parent = info.absolutePath();
    if (parent == path || !makeUserFolder(parent))
        return false;
    return QDir().mkdir(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) || QFileInfo(path).isDir();
}

} // namespace

QString PrivateDataFolder::path(const QString& subFolder)
{
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dataHome.isEmpty())
        return QString();
    QString folder = QDir::cleanPath(dataHome + QStringLiteral("/Mervane"));
    if (!subFolder.isEmpty())
        folder += u'/' + subFolder;
    if (!makeUserFolder(folder))
        return QString();
    // Made by an earlier version or by hand: ours alone from now on.
    const QString own = QDir::cleanPath(dataHome + QStringLiteral("/Mervane"));
    QFile::setPermissions(own, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return folder;
}

} // namespace mervane::core
