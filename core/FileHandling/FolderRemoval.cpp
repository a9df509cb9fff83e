#include "core/FileHandling/FolderRemoval.h"

#include "core/FileHandling/FilesLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

namespace mervane::core {
namespace {

// The mount a folder lies on: the deepest mount point above it or at it. A bind mount has its own
// even when its device is that of the folder around it.
QString mountOf(const QString& folder)
{
    return QStorageInfo(folder).rootPath();
}

// Removes what folder holds; true when it is empty afterwards.
bool removeContents(const QString& folder, const QString& mount)
{
    bool empty = true;
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo& entry : entries) {
        const QString path = entry.absoluteFilePath();
        // A link goes as a link (QFileInfo tells it apart before anything follows it).
        if (!entry.isSymLink() && entry.isDir()) {
            if (mountOf(path) != mount) {
                qCWarning(lcFiles) << "not removing" << path << ": another file system is mounted there";
                empty = false;
                continue;
            }
            if (!removeContents(path, mount) || !QDir().rmdir(path)) {
                empty = false;
                continue;
            }
        } else if (!QFile::remove(path)) {
            // A file bind-mounted here cannot be unlinked either: it stays, with what it shows.
            empty = false;
        }
    }
    return empty;
}

} // namespace

bool FolderRemoval::removeTree(const QString& folder)
{
    const QFileInfo top(folder);
    if (folder.isEmpty() || top.isSymLink())
        return false;
    if (!top.exists())
        return true;
    if (!top.isDir())
        return false;
    const QString path = top.absoluteFilePath();
    const QString mount = mountOf(path);
    // A folder that is a mount point of its own shows another file system: nothing in it is ours.
    if (mount != mountOf(top.absolutePath()) || mount == path) {
        qCWarning(lcFiles) << "not removing" << path << ": it is a mount point";
        return false;
    }
    return removeContents(path, mount) && QDir().rmdir(path);
}

} // namespace mervane::core
