#include "core/FileHandling/TemporaryFolders.h"

#include "core/FileHandling/FilesLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace mervane::core {

namespace {

// The locks of the folders this process made; held until the process ends. A lock whose folder has
// been deleted holds nothing any more.
struct Locks
{
    QMutex mutex;
    std::vector<std::unique_ptr<QLockFile>> held;
};

Locks& locks()
{
    static Locks instance;
    return instance;
}

// How long ago the folder's entries last changed; none when that cannot be told.
std::optional<std::chrono::seconds> ageOf(const QString& folder)
{
    std::error_code error;
    const auto changed
        = std::filesystem::last_write_time(std::filesystem::path(QFile::encodeName(folder).toStdString()), error);
    if (error)
        return std::nullopt;
    return std::chrono::duration_cast<std::chrono::seconds>(std::filesystem::file_time_type::clock::now() - changed);
}

} // namespace

bool TemporaryFolders::isOurName(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^mervane-([A-Za-z0-9]{6}|[A-Za-z0-9]{8})$"));
    return pattern.match(name).hasMatch();
}

QString TemporaryFolders::create()
{
    // mkdtemp: a new random name that did not exist before, for the user alone.
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/mervane-XXXXXXXX"));
    if (!dir.isValid())
        return QString();
    dir.setAutoRemove(false);
    auto lock = std::make_unique<QLockFile>(lockPathOf(dir.path()));
    // Held as long as this process runs, however long that is.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        qCWarning(lcFiles) << "cannot lock the temporary folder" << dir.path();
        QDir(dir.path()).removeRecursively();
        return QString();
    }
    Locks& l = locks();
    QMutexLocker guard(&l.mutex);
    l.held.push_back(std::move(lock));
    return dir.path();
}

void TemporaryFolders::remove(const QString& folder)
{
    if (folder.isEmpty())
        return;
    if (QFileInfo(folder).isDir() && !QFileInfo(folder).isSymLink())
        QDir(folder).removeRecursively();
    releaseIfGone(folder);
}

void TemporaryFolders::releaseIfGone(const QString& folder)
{
    if (folder.isEmpty() || QFileInfo::exists(folder))
        return;
    const QString lockPath = lockPathOf(folder);
    Locks& l = locks();
    QMutexLocker guard(&l.mutex);
    // Unlocking removes the lock file.
    std::erase_if(l.held, [&lockPath](const std::unique_ptr<QLockFile>& lock) { return lock->fileName() == lockPath; });
}

int TemporaryFolders::removeAllHeld()
{
    std::vector<std::unique_ptr<QLockFile>> held;
    {
        Locks& l = locks();
        QMutexLocker guard(&l.mutex);
        held.swap(l.held);
    }
    int removed = 0;
    for (const std::unique_ptr<QLockFile>& lock : held) {
        const QString folder = lock->fileName().chopped(5);
        const QFileInfo info(folder);
        if (info.isDir() && !info.isSymLink() && QDir(folder).removeRecursively())
            ++removed;
    }
    // Letting go of the locks removes their files.
    return removed;
}

int TemporaryFolders::removeStale(quint32 userId)
{
    int removed = 0;
    const QDir temp(QDir::tempPath());
    const QFileInfoList entries = temp.entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo& entry : entries) {
        if (entry.isSymLink() || entry.ownerId() != userId)
            continue;
        const bool isFolder = entry.isDir() && isOurName(entry.fileName());
        // A lock file whose folder is gone.
        const bool isOrphanLock = entry.isFile() && entry.fileName().endsWith(QLatin1String(".lock"))
            && isOurName(entry.fileName().chopped(5)) && !QFileInfo::exists(entry.absoluteFilePath().chopped(5));
        if (!isFolder && !isOrphanLock)
            continue;
        const QString folder = isFolder ? entry.absoluteFilePath() : entry.absoluteFilePath().chopped(5);
        // A folder without its lock may be one another instance has just made and is about to lock:
        // only an older one is left over. A lock tells by itself whether its process still runs.
        if (!QFileInfo::exists(lockPathOf(folder))) {
            const std::optional<std::chrono::seconds> age = ageOf(entry.absoluteFilePath());
            if (!age || *age < MinAge)
                continue;
        }
        // A lock that is free, or whose process has ended, is taken: nobody uses the folder. Taking it
        // removes a stale lock file; releasing it at the end of this turn removes the new one.
        QLockFile lock(lockPathOf(folder));
        lock.setStaleLockTime(0);
        if (!lock.tryLock(0))
            continue;
        if (!isFolder)
            continue;
        if (QDir(folder).removeRecursively())
            ++removed;
        else
            qCDebug(lcFiles) << "cannot remove the stale temporary folder" << folder;
    }
    return removed;
}

} // namespace mervane::core
