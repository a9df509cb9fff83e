/*
 * Marks running batches on disk so that their folders are left alone while leftovers are swept.
 * Each batch has a record file listing its folders and a lock file beside it, and a lock that can
 * be taken means the batch has ended. Running takes the lock, writes the record and then sweeps
 * its own folders, and its destructor undoes both. The start-up pass walks the records of ended
 * batches, sweeps the folders they name and deletes them. Both sweeps skip a folder listed by a
 * batch that still holds its lock.
 */
#include "core/Batch/BatchTemporaries.h"

#include "core/FileHandling/PrivateDataFolder.h"
#include "core/FileHandling/TemporaryFileName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QSet>
#include <QUuid>

namespace mervane::core {

namespace {

QString batchRecordsFolder()
{
    return PrivateDataFolder::path(QStringLiteral("batches"));
}

QString batchLockOf(const QString& record)
{
    return record + QStringLiteral(".lock");
}

// A record that cannot be opened or is larger than 1 MiB yields no folders, so it neither protects
// a folder nor causes a sweep.
QStringList batchFoldersIn(const QString& record)
{
    QFile file(record);
    if (!file.open(QIODevice::ReadOnly) || file.size() > 1024 * 1024)
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// The folders named by the records of batches still running in some process (not this record's).
QSet<QString> batchFoldersInUse(const QString& folder, const QString& except)
{
    QSet<QString> inUse;
    const QFileInfoList records = QDir(folder).entryInfoList({ QStringLiteral("*.batch") }, QDir::Files);
    for (const QFileInfo& record : records) {
        // The caller's own lock is held at this point, so without this test its own folders would
        // count as in use and would not be swept.
        if (record.absoluteFilePath() == except)
            continue;
        QLockFile lock(batchLockOf(record.absoluteFilePath()));
        // Zero switches off expiry by age: a batch that runs for hours keeps its lock, while the
        // lock of a dead process can still be taken.
        lock.setStaleLockTime(0);
        if (lock.tryLock(0)) {
            // Nobody holds it: an ended batch, whose folders are free.
            lock.unlock();
            continue;
        }
        for (const QString& used : batchFoldersIn(record.absoluteFilePath()))
            inUse.insert(used);
    }
    return inUse;
}

int batchSweep(const QStringList& folders, const QSet<QString>& inUse)
{
    int removed = 0;
    for (const QString& folder : folders) {
        if (!inUse.contains(folder))
            removed += TemporaryFileName::removeStaleInFolder(folder, BatchTemporaries::MinAge);
    }
    return removed;
}

} // namespace

// Paths are cleaned so that different spellings of a folder collapse into one entry. With output
// "/out/" and sub-folders "s", " s " and "", the result is "/out" and "/out/s".
QStringList BatchTemporaries::foldersOf(const BatchResizeOptions& options, const QString& outputFolder)
{
    QStringList folders { QDir::cleanPath(outputFolder) };
    // The smaller of the two numbers bounds the loop, since ThumbnailCount may exceed the entries
    // present.
    for (int i = 0; i < std::min(options.ThumbnailCount, int(options.BatchThumbs.size())); ++i) {
        const QString sub = options.BatchThumbs[std::size_t(i)].SubFolder.trimmed();
        if (!sub.isEmpty())
            folders.append(QDir::cleanPath(QDir(outputFolder).filePath(sub)));
    }
    folders.removeDuplicates();
    return folders;
}

BatchTemporaries::Running::Running(const QStringList& folders)
{
    const QString records = batchRecordsFolder();
    if (!records.isEmpty()) {
        m_record = records + u'/' + QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".batch");
        m_lock = std::make_unique<QLockFile>(batchLockOf(m_record));
        m_lock->setStaleLockTime(0);
        QSaveFile file(m_record);
        // The lock is taken before the record appears, because a record without a held lock reads
        // as an ended batch. If any step fails, the batch runs without a record and still sweeps.
        if (!m_lock->tryLock(0) || !file.open(QIODevice::WriteOnly)
            || file.write(folders.join(u'\n').toUtf8() + '\n') < 0 || !file.commit()) {
            m_lock.reset();
            QFile::remove(m_record);
            m_record.clear();
        }
    }
    // What an earlier batch into these folders left, unless another instance's batch writes there now.
    batchSweep(folders, records.isEmpty() ? QSet<QString>() : batchFoldersInUse(records, m_record));
}

BatchTemporaries::Running::~Running()
{
    // The record goes while the lock is still held, so a normal end leaves no moment with an
    // unlocked record.
    if (!m_record.isEmpty())
        QFile::remove(m_record);
    // Letting go of the lock removes its file.
    m_lock.reset();
}

int BatchTemporaries::removeLeftoversOfEndedBatches()
{
    const QString records = batchRecordsFolder();
    if (records.isEmpty())
        return 0;
    const QSet<QString> inUse = batchFoldersInUse(records, QString());
    int removed = 0;
    const QFileInfoList entries = QDir(records).entryInfoList({ QStringLiteral("*.batch") }, QDir::Files);
    for (const QFileInfo& record : entries) {
        const QString path = record.absoluteFilePath();
        QLockFile lock(batchLockOf(path));
        lock.setStaleLockTime(0);
        // A lock that is held belongs to a running batch. Once taken, it is kept through the
        // sweep, so two instances do not work on the same record.
        if (!lock.tryLock(0))
            continue;
        removed += batchSweep(batchFoldersIn(path), inUse);
        QFile::remove(path);
    }
    // Locks whose batch was killed before its record was written.
    const QFileInfoList locks = QDir(records).entryInfoList({ QStringLiteral("*.batch.lock") }, QDir::Files);
    for (const QFileInfo& lockFile : locks) {
        // Dropping the five characters of ".lock" gives the record's path: "x.batch.lock" becomes
        // "x.batch". A lock whose record exists is not an orphan.
        if (QFileInfo::exists(lockFile.absoluteFilePath().chopped(5)))
            continue;
        QLockFile lock(lockFile.absoluteFilePath());
        lock.setStaleLockTime(0);
        // Taken from an ended process, then let go: the file goes.
        if (lock.tryLock(0))
            lock.unlock();
    }
    return removed;
}

} // namespace mervane::core
