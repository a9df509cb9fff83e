/*
 * Runs one archive extraction from start to finish and keeps a process-wide record of its folder,
 * archive and last error. ExtractArchiveAsync creates the folder, records it, lets ArchiveReader
 * work on a pool thread, may hand the archive to the external extractor, and normally ends in
 * finishExtraction. The record sits behind one mutex, which is held only for short copies and not
 * across an await or a deletion. Cleanup deletes the recorded folder and clears both paths.
 */
#include "core/FileHandling/ArchiveExtraction.h"

#include "core/FileHandling/ArchiveReader.h"
#include "core/FileHandling/FilesLog.h"
#include "core/FileHandling/RegularFile.h"
#include "core/FileHandling/SupportedFiles.h"
#include "core/FileHandling/TemporaryFolders.h"
#include "core/Infrastructure/Async.h"

#include <QDir>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

#include <mutex>

namespace mervane::core {

namespace {

// The paths are read by the loader and the window-closing code on other threads.
struct ExtractionState
{
    std::mutex mutex;
    QString tempFolderPath;
    QString archivePath;
    QString lastError;
};

ExtractionState& state()
{
    static ExtractionState instance;
    return instance;
}

// A null pointer leaves that field as it is; a pointer to an empty string clears it.
void setPaths(const QString* tempFolder, const QString* archive, const QString* error)
{
    ExtractionState& s = state();
    const std::lock_guard lock(s.mutex);
    if (tempFolder)
        s.tempFolderPath = *tempFolder;
    if (archive)
        s.archivePath = *archive;
    if (error)
        s.lastError = *error;
}

bool needsExternalExtractor(const QString& path)
{
    const QStringView extension = SupportedFiles::extensionOf(path);
    return extension.compare(QLatin1String(".7z"), Qt::CaseInsensitive) == 0
        || extension.compare(QLatin1String(".cb7"), Qt::CaseInsensitive) == 0;
}

// An extraction that a later one has replaced in the record (its folder is recorded now) leaves the
// record to that one.
void finishExtraction(const QString& destination, const QString* archive, const QString& error)
{
    ExtractionState& s = state();
    const std::lock_guard lock(s.mutex);
    // Example: A extracts to folder 1, then B starts and records folder 2. When A ends, its
    // destination no longer matches, so neither B's archive nor B's error is overwritten.
    if (s.tempFolderPath != destination)
        return;
    if (archive)
        s.archivePath = *archive;
    s.lastError = error;
}

} // namespace

QCoro::Task<bool> ArchiveExtraction::ExtractArchiveAsync(
    QString archivePath, ExternalExtractor externalExtractor, std::stop_token token, ArchiveLimits limits)
{
    if (archivePath.isEmpty() || !RegularFile::isRegular(archivePath))
        co_return false;
    throwIfStopRequested(token);

    // Locked while this process runs, so that another start's sweep leaves it alone.
    const QString destination = TemporaryFolders::create();
    if (destination.isEmpty()) {
        const QString error = QStringLiteral("Cannot create a temporary folder");
        setPaths(nullptr, nullptr, &error);
        co_return false;
    }
    const QString noError;
    // The folder is recorded before the work starts, so Cleanup can find it after a failure too.
    // The archive is recorded only on success.
    setPaths(&destination, nullptr, &noError);

    // Kept in a variable: the future must outlive the suspension that waits for it.
    QFuture<ArchiveReader::Result> extraction = QtConcurrent::run([archivePath, destination, limits, token] {
        // Everything is captured by value because this runs on another thread, independent of the
        // coroutine's frame.
        return ArchiveReader::extractImages(archivePath, destination, limits, token);
    });
    auto extractionDone = core::awaitFuture(std::move(extraction));
    const ArchiveReader::Result result = co_await std::move(extractionDone);
    // A stop that arrives after the last image was written still counts as cancelled.
    if (result.canceled || token.stop_requested()) {
        const QString canceled = QStringLiteral("The extraction was cancelled");
        setPaths(nullptr, nullptr, &canceled);
        throw OperationCanceled {};
    }

    bool success = result.error.isEmpty() && result.extracted > 0;
    QString error = result.error;
    // Only an archive that gave no entry at all can go to the external extractor; damage or a
    // limit met after the first entry stays an error.
    if (!result.opened && externalExtractor && needsExternalExtractor(archivePath)) {
        qCDebug(lcFiles) << "handing" << archivePath << "to the external extractor";
        // Named: GCC 12 destroys temporaries of a co_await expression twice.
        QCoro::Task<bool> extracting = externalExtractor(archivePath, destination);
        success = co_await std::move(extracting);
        error = success ? QString() : QStringLiteral("The external archiver failed");
    } else if (error.isEmpty() && !success) {
        error = QStringLiteral("The archive holds no images");
    }
    finishExtraction(destination, success ? &archivePath : nullptr, error);
    co_return success;
}

void ArchiveExtraction::Cleanup()
{
    ExtractionState& s = state();
    QString folder;
    {
        const std::lock_guard lock(s.mutex);
        // The path is taken out under the lock and the folder removed after it, so readers on
        // other threads do not wait for the deletion.
        folder = s.tempFolderPath;
        s.tempFolderPath.clear();
        s.archivePath.clear();
    }
    TemporaryFolders::remove(folder);
}

void ArchiveExtraction::RestoreExtraction(const QString& tempFolderPath, const QString& archivePath)
{
    setPaths(&tempFolderPath, &archivePath, nullptr);
}

QString ArchiveExtraction::TempFolderPath()
{
    // The returned copy is made before the lock is released.
    const std::lock_guard lock(state().mutex);
    return state().tempFolderPath;
}

QString ArchiveExtraction::ArchivePath()
{
    const std::lock_guard lock(state().mutex);
    return state().archivePath;
}

QString ArchiveExtraction::LastError()
{
    const std::lock_guard lock(state().mutex);
    return state().lastError;
}

} // namespace mervane::core
