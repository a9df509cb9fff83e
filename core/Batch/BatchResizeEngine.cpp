#include "core/Batch/BatchResizeEngine.h"

#include "core/Batch/BatchFailure.h"
#include "core/Batch/BatchImageReader.h"
#include "core/Batch/BatchMemoryBudget.h"
#include "core/Batch/BatchResizeRules.h"
#include "core/Batch/BatchTemporaries.h"
#include "core/FileHandling/FileExtensions.h"
#include "core/FileHandling/WriteFailure.h"
#include "core/Imaging/MagickSetup.h"
#include "core/Imaging/MagickTemporaryFolder.h"
#include "core/Saving/SafeOverwrite.h"

#include <Magick++.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace mervane::core {
namespace {

// Thrown out of a file's work when the batch is cancelled between two of its steps.
struct BatchCancelled
{ };

void batchCheck(const std::stop_token& token)
{
    if (token.stop_requested())
        throw BatchCancelled {};
}

// The workers already run in parallel: the imaging library's own threads inside each resize would
// only oversubscribe the processors that the batch leaves to the viewer. Restored when the last
// batch ends.
class BatchMagickThreads
{
public:
    BatchMagickThreads()
    {
        std::lock_guard lock(mutex());
        if (users()++ == 0) {
            previous() = Magick::ResourceLimits::thread();
            Magick::ResourceLimits::thread(1);
        }
    }
    ~BatchMagickThreads()
    {
        std::lock_guard lock(mutex());
        if (--users() == 0)
            Magick::ResourceLimits::thread(previous());
    }
    BatchMagickThreads(const BatchMagickThreads&) = delete;
    BatchMagickThreads& operator=(const BatchMagickThreads&) = delete;

private:
    static std::mutex& mutex()
    {
        static std::mutex value;
        return value;
    }
    static int& users()
    {
        static int value = 0;
        return value;
    }
    static MagickCore::MagickSizeType& previous()
    {
        static MagickCore::MagickSizeType value = 0;
        return value;
    }
};

// Writes through the safe writer (temporary file, read back, rename), optimised when asked.
void batchWrite(const BatchPicture& picture, const QString& path, const BatchResizeOptions& options,
    const std::stop_token& token, int threads)
{
    const bool optimise = options.SelectedCompressionMode == int(CompressionMode::Lossless)
        || options.SelectedCompressionMode == int(CompressionMode::Lossy);
    // The quality the window shows: the chosen one, or the encoder's default written as such.
    const qsizetype dot = path.lastIndexOf(u'.');
    const std::optional<int> quality
        = BatchResizeRules::qualityFor(dot > path.lastIndexOf(u'/') ? path.mid(dot) : QString(), options);
    // A file that may not be written is not replaced by the batch either (a read-only source, say,
    // when the outputs go back into its folder): not writable for us, or with no write permission
    // for anyone (which a process of the administrator could otherwise ignore).
    const QFileInfo existing(path);
    const bool readOnly = !existing.isWritable()
        || !(existing.permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther));
    if (existing.exists() && readOnly)
        throw BatchFailure(LanguageKey::BatchReadOnlyTarget, "The file is read-only and is not replaced: %1",
            QDir::toNativeSeparators(path));
    MagickTemporaryFolder::takeShortage();
    const bool written = SafeOverwrite::write(
        path, [&](const QString& extension) { return picture.encode(extension, quality, optimise, threads); }, token);
    // Once the file is in place it counts as written, even when a stop came meanwhile: the log and
    // the count always name every output on disk.
    if (!written) {
        batchCheck(token);
        if (MagickTemporaryFolder::takeShortage())
            throw std::runtime_error(MagickTemporaryFolder::shortageMessage().toStdString());
        if (const QString full = WriteFailure::message(WriteFailure::last()); !full.isEmpty())
            throw std::runtime_error(
                (full + QStringLiteral(" (") + QDir::toNativeSeparators(path) + u')').toStdString());
        throw BatchFailure(
            LanguageKey::BatchWriteFailed, "The file cannot be written: %1", QDir::toNativeSeparators(path));
    }
}

QString batchReadableSize(const QString& path)
{
    return FileExtensions::GetReadableFileSize(QFileInfo(path).size());
}

class BatchRun
{
public:
    BatchRun(const BatchResizeOptions& options, std::stop_token token, const BatchResizeCallbacks& callbacks)
        : m_options(options)
        , m_token(std::move(token))
        , m_callbacks(callbacks)
    { }

    BatchResizeResult run()
    {
        BatchResizeResult result;
        const QString out = QDir::cleanPath(QFileInfo(m_options.OutputFolder).absoluteFilePath());
        if (!QDir().mkpath(out)) {
            stop(result,
                text(LanguageKey::BatchOutputFolderFailed, "The output folder cannot be created: %1",
                    QDir::toNativeSeparators(out)));
            return result;
        }
        m_out = out;
        // Recorded while it runs, so that what a killed run leaves is removed later.
        const BatchTemporaries::Running running(BatchTemporaries::foldersOf(m_options, out));
        if (!backUp(result))
            return result;
        QStringList outputs;
        for (const QString& file : m_options.Files)
            outputs.append(
                QDir(m_out).filePath(BatchResizeRules::outputFileName(file, m_options.SelectedConversionTarget)));
        m_owners = BatchResizeRules::outputOwners(m_options.Files, outputs);

        const int total = int(m_options.Files.size());
        if (m_callbacks.started)
            m_callbacks.started(total);
        const int workers = std::min(
            BatchResizeRules::workerCount(m_options.MaxWorkers, QThread::idealThreadCount()), std::max(1, total));
        m_workers = workers;
        {
            const BatchMagickThreads magickThreads;
            std::vector<std::jthread> pool;
            pool.reserve(std::size_t(workers));
            for (int i = 0; i < workers; ++i)
                pool.emplace_back([this] { work(); });
        }
        result.written = m_written;
        result.failed = m_failed;
        if (m_written + m_failed < total)
            result.outcome = BatchResizeResult::Outcome::Cancelled;
        return result;
    }

private:
    void stop(BatchResizeResult& result, const QString& message)
    {
        result.outcome = BatchResizeResult::Outcome::Stopped;
        log({ message, QString(), QStringLiteral("--") });
    }

    // One of the log's own messages, in the batch's language.
    QString text(LanguageKey key, const char* english, const QString& value) const
    {
        return BatchFailure::message(m_options.Language.get(), key, english, value);
    }

    void failed(const QString& label, const QString& oldSize, const QString& why)
    {
        std::lock_guard lock(m_logLock);
        ++m_failed;
        if (m_callbacks.logged)
            m_callbacks.logged({ label + u'\n' + why, oldSize, QStringLiteral("--") });
        if (m_callbacks.progressed)
            m_callbacks.progressed(m_written + m_failed);
    }

    void log(const BatchLogEntry& row)
    {
        std::lock_guard lock(m_logLock);
        if (m_callbacks.logged)
            m_callbacks.logged(row);
    }

    // Copies every listed file into the backup folder when one of them lies in the output folder.
    // A file that could be replaced is never written without its copy.
    bool backUp(BatchResizeResult& result)
    {
        const QString outFolder = BatchResizeRules::comparableFolder(m_out);
        std::vector<bool> atRisk;
        bool any = false;
        for (const QString& file : m_options.Files) {
            const bool risk = BatchResizeRules::comparableFolder(QFileInfo(file).absolutePath()) == outFolder;
            atRisk.push_back(risk);
            any = any || risk;
        }
        if (!any)
            return true;
        const QString backup = QDir(m_out).filePath(
            BatchResizeRules::backupFolderName(m_options.BackupFolderPrefix, QDateTime::currentDateTime()));
        if (!QDir().mkpath(backup)) {
            stop(result,
                text(LanguageKey::BatchBackupFolderFailed, "The backup folder cannot be created: %1",
                    QDir::toNativeSeparators(backup)));
            return false;
        }
        for (qsizetype i = 0; i < m_options.Files.size(); ++i) {
            if (m_token.stop_requested()) {
                result.outcome = BatchResizeResult::Outcome::Cancelled;
                return false;
            }
            const QString& file = m_options.Files[i];
            const QString copy = QDir(backup).filePath(QFileInfo(file).fileName());
            if (QFile::copy(file, copy))
                continue;
            const QString message = BatchResizeRules::logLabel(file) + u'\n'
                + text(LanguageKey::BatchBackupCopyFailed, "The backup copy cannot be made: %1",
                    QDir::toNativeSeparators(copy));
            if (atRisk[std::size_t(i)]) {
                stop(result, message);
                return false;
            }
            log({ message, QString(), QStringLiteral("--") });
        }
        return true;
    }

    void work()
    {
        for (;;) {
            if (m_token.stop_requested())
                return;
            const int index = m_next.fetch_add(1);
            if (index >= m_options.Files.size())
                return;
            processFile(index);
        }
    }

    void processFile(int index)
    {
        const QString& path = m_options.Files[index];
        const QString label = BatchResizeRules::logLabel(path);
        const QString oldSize = batchReadableSize(path);
        const BatchCost cost = BatchMemoryBudget::costOf(path, m_options);
        if (!m_budget.acquire(cost, m_token))
            return;
        ++m_active;
        struct Release
        {
            BatchMemoryBudget& budget;
            BatchCost cost;
            std::atomic<int>& active;
            ~Release()
            {
                --active;
                budget.release(cost);
            }
        } release { m_budget, cost, m_active };
        try {
            const QString fileName = BatchResizeRules::outputFileName(path, m_options.SelectedConversionTarget);
            // Two sources with one output name: the second would replace the first's output.
            if (const int owner = m_owners.value(index, index); owner != index)
                throw BatchFailure(LanguageKey::BatchOutputClash, "Another file of this batch is written to %1: %2",
                    fileName, BatchResizeRules::logLabel(m_options.Files[owner]));
            // The size comes from the source's upright size: a JPEG comes back reduced in the DCT or
            // already resized, and a size from its picture would be a share of a share.
            std::optional<std::optional<QSize>> mainSize;
            BatchPicture picture = BatchImageReader::read(path, [&](QSize upright) {
                mainSize = BatchResizeRules::mainSize(upright, m_options);
                return *mainSize;
            });
            if (!mainSize)
                mainSize = BatchResizeRules::mainSize(picture.size(), m_options);
            if (const QString extension = u'.' + QFileInfo(fileName).suffix(); !picture.writes(extension))
                throw std::runtime_error("Files of this kind (" + extension.toStdString()
                    + ") are read, never written: choose a format to convert it to.");
            batchCheck(m_token);
            if (*mainSize)
                picture.resize(**mainSize);
            batchCheck(m_token);

            const QString output = QDir(m_out).filePath(fileName);
            batchWrite(picture, output, m_options, m_token, encoderThreads());
            // An animation or a document of several pages becomes a still picture of its first.
            const QString note = picture.sourceFrames() > 1 ? u'\n'
                    + text(LanguageKey::BatchFirstFrameOnly,
                        "Only the first of its %1 frames is written: the output is a still picture.",
                        QString::number(picture.sourceFrames()))
                                                            : QString();
            const BatchLogEntry mainRow { label + note, oldSize, batchReadableSize(output) };

            for (int i = 0; i < std::min(m_options.ThumbnailCount, int(m_options.BatchThumbs.size())); ++i) {
                // A stop ends the thumbnails; the main output, already written, is still counted.
                if (m_token.stop_requested())
                    break;
                const BatchThumb& thumb = m_options.BatchThumbs[std::size_t(i)];
                // Without a sub-folder the thumbnail would replace the output just written.
                if (thumb.SubFolder.trimmed().isEmpty())
                    throw BatchFailure(
                        LanguageKey::BatchThumbnailNeedsFolder, "A thumbnail needs the name of its sub-folder.");
                if (const std::optional<QSize> size = BatchResizeRules::thumbSize(picture.size(), thumb))
                    picture.resize(*size);
                const QString folder = QDir(m_out).filePath(thumb.SubFolder);
                if (!QDir().mkpath(folder))
                    throw BatchFailure(LanguageKey::BatchThumbnailFolderFailed,
                        "The thumbnail folder cannot be created: %1", QDir::toNativeSeparators(folder));
                const QString thumbPath = QDir(folder).filePath(fileName);
                try {
                    batchWrite(picture, thumbPath, m_options, m_token, encoderThreads());
                } catch (const BatchCancelled&) {
                    break;
                }
                log({ m_options.ThumbnailText + QStringLiteral(": ") + thumb.SubFolder + u'/' + label, oldSize,
                    batchReadableSize(thumbPath) });
            }

            std::lock_guard lock(m_logLock);
            ++m_written;
            if (m_callbacks.logged)
                m_callbacks.logged(mainRow);
            if (m_callbacks.progressed)
                m_callbacks.progressed(m_written + m_failed);
        } catch (const BatchCancelled&) {
            // Stopped between two steps: nothing half-written remains, nothing is logged.
        } catch (const BatchFailure& failure) {
            failed(label, oldSize, failure.text(m_options.Language.get()));
        } catch (const std::exception& error) {
            // A library's own words.
            failed(label, oldSize, QString::fromUtf8(error.what()));
        }
    }

    // The batch's processors shared among the files under way: the last files of a batch encode on
    // those the others have left.
    int encoderThreads() const { return std::max(1, m_workers / std::max(1, m_active.load())); }

    const BatchResizeOptions& m_options;
    const std::stop_token m_token;
    const BatchResizeCallbacks& m_callbacks;
    QString m_out;
    // For each listed file, the file whose output takes its output path.
    QList<int> m_owners;
    std::mutex m_logLock;
    BatchMemoryBudget m_budget;
    std::atomic<int> m_next { 0 };
    std::atomic<int> m_active { 0 };
    int m_workers = 1;
    int m_written = 0; // under m_logLock
    int m_failed = 0; // under m_logLock
};

} // namespace

BatchResizeResult BatchResizeEngine::run(
    const BatchResizeOptions& options, std::stop_token token, const BatchResizeCallbacks& callbacks)
{
    ensureMagickInitialized();
    return BatchRun(options, std::move(token), callbacks).run();
}

} // namespace mervane::core
