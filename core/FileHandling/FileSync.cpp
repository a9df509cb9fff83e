/*
 * Forwards sync requests to two process-wide functions held in atomic pointers, where a null
 * pointer counts as success. A failure is logged and returned, not thrown.
 */
#include "core/FileHandling/FileSync.h"

#include "core/FileHandling/FilesLog.h"
#include "core/FileHandling/WriteFailure.h"

#include <QFileDevice>
#include <QFileInfo>

#include <atomic>

namespace mervane::core {

namespace {

std::atomic<bool (*)(int)> syncFileOperation { nullptr };
std::atomic<bool (*)(const QString&)> syncFolderOperation { nullptr };

} // namespace

void FileSync::install(Operations operations)
{
    syncFileOperation = operations.file;
    syncFolderOperation = operations.folder;
}

bool FileSync::syncFile(QFileDevice& file)
{
    // Qt's buffered bytes must reach the system first: syncing the descriptor alone would miss
    // them.
    if (!file.flush())
        return false;
    const auto sync = syncFileOperation.load();
    if (!sync || sync(file.handle()))
        return true;
    // A file system may tell only now that there is no room for what was written.
    WriteFailure::noteLastSystemError();
    qCWarning(lcFiles) << "cannot bring" << file.fileName() << "to the disk";
    return false;
}

bool FileSync::syncFolderOf(const QString& path)
{
    const auto sync = syncFolderOperation.load();
    // For "/a/b.jpg" this is "/a", the folder whose entry a rename changes.
    const QString folder = QFileInfo(path).absolutePath();
    if (!sync || sync(folder))
        return true;
    qCWarning(lcFiles) << "cannot bring the entries of" << folder << "to the disk";
    return false;
}

} // namespace mervane::core
