#include "core/FileHandling/StagedFileRecords.h"

#include "core/FileHandling/FilesLog.h"
#include "core/FileHandling/PrivateDataFolder.h"
#include "core/FileHandling/TemporaryFileName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMutex>
#include <QMutexLocker>
#include <QUuid>

#include <memory>

namespace mervane::core {

namespace {

const QLatin1String recordSuffix(".files");

QString recordsFolder()
{
    return PrivateDataFolder::path(QStringLiteral("saving"));
}

QString lockOf(const QString& record)
{
    return record + QStringLiteral(".lock");
}

// This process's record: made with the first claim, its lock held until the last claim goes.
struct OwnRecord
{
    QMutex mutex;
    QString path;
    std::unique_ptr<QLockFile> lock;
    QStringList listed;
};

OwnRecord& ownRecord()
{
    static OwnRecord record;
    return record;
}

// Writes the list (no sync: a power cut takes the unsynced temporary's name with it as well).
bool writeRecord(const QString& path, const QStringList& listed)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray text = listed.isEmpty() ? QByteArray() : (listed.join(u'\n') + u'\n').toUtf8();
    return file.write(text) == text.size();
}

QStringList pathsIn(const QString& record)
{
    QFile file(record);
    if (!file.open(QIODevice::ReadOnly) || file.size() > 1024 * 1024)
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// Whether the record's process has ended: its lock can be taken (and is let go at once).
bool hasEnded(const QString& record)
{
    QLockFile lock(lockOf(record));
    lock.setStaleLockTime(0);
    if (!lock.tryLock(0))
        return false;
    lock.unlock();
    return true;
}

// A left-over that a record lists: still exactly a temporary's form of name, and a regular file
// (never a link, a folder or anything put there since under another form).
QString ownRecordPath()
{
    OwnRecord& record = ownRecord();
    QMutexLocker guard(&record.mutex);
    return record.path;
}

bool removeListed(const QString& path)
{
    const QFileInfo file(path);
    if (!file.isAbsolute() || file.isSymLink() || !file.isFile()
        || !TemporaryFileName::isTemporaryName(file.fileName()))
        return false;
    if (!QFile::remove(path))
        return false;
    qCDebug(lcFiles) << "removed what a killed save left:" << path;
    return true;
}

} // namespace

StagedFileRecords::Claim::Claim(const QString& path)
    : m_path(path)
{
    OwnRecord& record = ownRecord();
    QMutexLocker guard(&record.mutex);
    if (record.path.isEmpty()) {
        const QString folder = recordsFolder();
        if (folder.isEmpty())
            return;
        const QString name = folder + u'/' + QUuid::createUuid().toString(QUuid::Id128) + recordSuffix;
        auto lock = std::make_unique<QLockFile>(lockOf(name));
        lock->setStaleLockTime(0);
        if (!lock->tryLock(0))
            return;
        record.path = name;
        record.lock = std::move(lock);
    }
    record.listed.append(m_path);
    if (!writeRecord(record.path, record.listed))
        qCWarning(lcFiles) << "cannot list the temporary file" << m_path;
}

StagedFileRecords::Claim::~Claim()
{
    OwnRecord& record = ownRecord();
    QMutexLocker guard(&record.mutex);
    if (record.path.isEmpty() || !record.listed.removeOne(m_path))
        return;
    if (!record.listed.isEmpty()) {
        writeRecord(record.path, record.listed);
        return;
    }
    // Nothing listed: no record, no lock (letting go of it removes its file).
    QFile::remove(record.path);
    record.lock.reset();
    record.path.clear();
}

int StagedFileRecords::removeLeftoversOfEndedRuns()
{
    const QString folder = recordsFolder();
    if (folder.isEmpty())
        return 0;
    int removed = 0;
    const QString own = ownRecordPath();
    const QFileInfoList records = QDir(folder).entryInfoList({ u'*' + recordSuffix }, QDir::Files | QDir::Hidden);
    for (const QFileInfo& record : records) {
        const QString path = record.absoluteFilePath();
        if (path == own || !hasEnded(path))
            continue;
        for (const QString& listed : pathsIn(path))
            removed += removeListed(listed) ? 1 : 0;
        QFile::remove(path);
    }
    // Locks of runs that ended before they wrote a record.
    const QFileInfoList locks
        = QDir(folder).entryInfoList({ u'*' + recordSuffix + QStringLiteral(".lock") }, QDir::Files | QDir::Hidden);
    for (const QFileInfo& lockFile : locks) {
        if (!QFileInfo::exists(lockFile.absoluteFilePath().chopped(5)))
            hasEnded(lockFile.absoluteFilePath().chopped(5)); // taking a stale lock removes its file
    }
    return removed;
}

bool StagedFileRecords::isListedByARunningProcess(const QString& path)
{
    {
        OwnRecord& record = ownRecord();
        QMutexLocker guard(&record.mutex);
        if (record.listed.contains(path))
            return true;
    }
    const QString folder = recordsFolder();
    if (folder.isEmpty())
        return false;
    const QString own = ownRecordPath();
    const QFileInfoList records = QDir(folder).entryInfoList({ u'*' + recordSuffix }, QDir::Files | QDir::Hidden);
    for (const QFileInfo& record : records) {
        if (record.absoluteFilePath() != own && !hasEnded(record.absoluteFilePath())
            && pathsIn(record.absoluteFilePath()).contains(path))
            return true;
    }
    return false;
}

int StagedFileRecords::removeLeftoversBefore(const QString& destination)
{
    // Only what a record lists: a file of that form of name that no run of the program recorded is
    // no file of ours, however old.
    Q_UNUSED(destination);
    return removeLeftoversOfEndedRuns();
}

} // namespace mervane::core
