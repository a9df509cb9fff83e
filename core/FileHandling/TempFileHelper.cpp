#include "core/FileHandling/TempFileHelper.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QTemporaryDir>

namespace mervane::core {

namespace {

QMutex& pathMutex()
{
    static QMutex mutex;
    return mutex;
}

QString& storedPath()
{
    static QString path;
    return path;
}

// Deletes every file directly inside folder, then the folder; false at the first failure.
bool deleteFilesAndFolder(const QString& folder)
{
    QDir dir(folder);
    const QStringList files = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : files) {
        if (!dir.remove(name))
            return false;
    }
    return QDir().rmdir(folder);
}

} // namespace

QString TempFileHelper::TempFilePath()
{
    QMutexLocker lock(&pathMutex());
    return storedPath();
}

void TempFileHelper::setTempFilePath(const QString& path)
{
    QMutexLocker lock(&pathMutex());
    storedPath() = path;
}

bool TempFileHelper::CreateTempDirectory()
{
    // QTemporaryDir creates a folder with a new random name (mkdtemp), never an existing one.
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/mervane-XXXXXXXX"));
    if (!dir.isValid())
        return false;
    dir.setAutoRemove(false);
    setTempFilePath(dir.path());
    return QFileInfo(dir.path()).isDir();
}

void TempFileHelper::DeleteTempFiles()
{
    const QString path = TempFilePath();
    if (path.isEmpty())
        return;
    const QFileInfo info(path);
    if (info.isDir()) {
        deleteFilesAndFolder(path);
    } else if (info.isFile()) {
        if (QFile::remove(path))
            QDir().rmdir(info.absolutePath());
    }
}

} // namespace mervane::core
