/*
 * Keeps one path string for the whole process behind a mutex, and creates or deletes what it
 * points to. The path may name a folder or a file, so deletion first looks at what is there. The
 * mutex guards only the string, not the work on disk.
 */
#include "core/FileHandling/TempFileHelper.h"

#include "core/FileHandling/TemporaryFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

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
    // A new random name (mkdtemp), never an existing one, locked while this process runs.
    const QString folder = TemporaryFolders::create();
    if (folder.isEmpty())
        return false;
    setTempFilePath(folder);
    return QFileInfo(folder).isDir();
}

void TempFileHelper::DeleteTempFiles()
{
    // Works on one copy of the path, so a change by another thread midway cannot mix two
    // locations.
    const QString path = TempFilePath();
    if (path.isEmpty())
        return;
    const QFileInfo info(path);
    if (info.isDir()) {
        deleteFilesAndFolder(path);
        // Does nothing while the folder still exists, so a deletion that stopped halfway keeps the
        // marker and the lock.
        TemporaryFolders::releaseIfGone(path);
    } else if (info.isFile()) {
        if (QFile::remove(path))
            QDir().rmdir(info.absolutePath());
        TemporaryFolders::releaseIfGone(info.absolutePath());
    }
}

} // namespace mervane::core
