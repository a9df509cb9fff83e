#include "core/FileHandling/TemporaryFolders.h"

#include "core/FileHandling/FilesLog.h"
#include "core/FileHandling/FolderRemoval.h"

#include <QByteArrayView>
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

// A file that holds what a QLockFile writes (a process, its host and its name), not any file of that name.
bool isLockFile(const QString& path)
{
    QLockFile lock(path);
    qint64 pid = 0;
    QString host;
    QString application;
    return lock.getLockInfo(&pid, &host, &application) && pid > 0;
}

// What a marker holds: a file that merely has a marker's name is not one.
constexpr QByteArrayView markerText = "Mervane: the folder beside this file is a temporary folder of the program.\n";

bool isMarker(const QFileInfo& file, quint32 userId)
{
    if (!file.isFile() || file.isSymLink() || file.ownerId() != userId || file.size() != markerText.size())
        return false;
    QFile marker(file.absoluteFilePath());
    return marker.open(QIODevice::ReadOnly) && marker.read(markerText.size() + 1) == markerText;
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
    // The mark comes first: a folder without it is never taken for one of ours.
    if (!mark(dir.path())) {
        qCWarning(lcFiles) << "cannot mark the temporary folder" << dir.path();
        FolderRemoval::removeTree(dir.path());
        return QString();
    }
    auto lock = std::make_unique<QLockFile>(lockPathOf(dir.path()));
    // Held as long as this process runs, however long that is.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        qCWarning(lcFiles) << "cannot lock the temporary folder" << dir.path();
        FolderRemoval::removeTree(dir.path());
        QFile::remove(markerPathOf(dir.path()));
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
    FolderRemoval::removeTree(folder);
    releaseIfGone(folder);
}

void TemporaryFolders::releaseIfGone(const QString& folder)
{
    if (folder.isEmpty() || QFileInfo::exists(folder))
        return;
    QFile::remove(markerPathOf(folder));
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
        const bool there = info.exists() || info.isSymLink();
        // The marker goes with its folder, also one its user removed already; a folder that keeps
        // something (a mount inside it) keeps its marker for the next start.
        if (FolderRemoval::removeTree(folder)) {
            QFile::remove(markerPathOf(folder));
            removed += there ? 1 : 0;
        }
    }
    // Letting go of the locks removes their files.
    return removed;
}

bool TemporaryFolders::mark(const QString& folder)
{
    QFile marker(markerPathOf(folder));
    if (!marker.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    const bool written = marker.write(markerText.data(), markerText.size()) == markerText.size();
    marker.close();
    if (written && marker.error() == QFileDevice::NoError)
        return true;
    marker.remove();
    return false;
}

bool TemporaryFolders::isMarked(const QString& folder, quint32 userId)
{
    return isMarker(QFileInfo(markerPathOf(folder)), userId);
}

int TemporaryFolders::removeStale(quint32 userId)
{
    int removed = 0;
    const QDir temp(QDir::tempPath());
    const QFileInfoList entries = temp.entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo& entry : entries) {
        if (entry.isSymLink() || entry.ownerId() != userId)
            continue;
        // Our form of name alone does not make a folder ours: the user may have made it.
        const bool isFolder
            = entry.isDir() && isOurName(entry.fileName()) && isMarked(entry.absoluteFilePath(), userId);
        // A lock file or a marker whose folder is gone (a lock only when a lock wrote it).
        const QString name = entry.fileName();
        const bool isLock = name.endsWith(QLatin1String(".lock"));
        const bool isMark = name.endsWith(QLatin1String(".mark"));
        const bool isLeftOver = entry.isFile() && (isLock || isMark) && isOurName(name.chopped(5))
            && !QFileInfo::exists(entry.absoluteFilePath().chopped(5))
            && (isLock ? isLockFile(entry.absoluteFilePath()) : isMarker(entry, userId));
        if (!isFolder && !isLeftOver)
            continue;
        const QString folder = isFolder ? entry.absoluteFilePath() : entry.absoluteFilePath().chopped(5);
        if (isMark && !isFolder) {
            QFile::remove(entry.absoluteFilePath());
            continue;
        }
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
        if (FolderRemoval::removeTree(folder)) {
            QFile::remove(markerPathOf(folder));
            ++removed;
        } else {
            qCDebug(lcFiles) << "cannot remove the stale temporary folder" << folder;
        }
    }
    return removed;
}

} // namespace mervane::core
