/*
 * Unpacks the supported images of one archive into a folder, within limits on entries, bytes and
 * expansion. extractImages loads the archive module, opens a stream and gives it to a new
 * Extraction, whose run loop asks for entry after entry. writeEntry checks kind, path and size,
 * picks a target and lets copyData fill a temporary file that is then moved into place. An empty
 * error string means success, and the first error ends the run while images already written stay.
 * The byte count and the claimed targets are shared by all entries of a run.
 */
#include "core/FileHandling/ArchiveReader.h"

#include "core/FileHandling/FileExtensions.h"
#include "core/FileHandling/FileNameRules.h"
#include "core/FileHandling/FilesLog.h"
#include "core/FileHandling/IArchiveBackend.h"
#include "core/FileHandling/ReplaceFile.h"
#include "core/FileHandling/SupportedFiles.h"
#include "core/FileHandling/TemporaryFileName.h"
#include "core/Infrastructure/LibraryModule.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStorageInfo>

#include <algorithm>
#include <memory>
#include <mutex>

namespace mervane::core {

namespace {

std::mutex hooksMutex;
ArchiveReader::TestHooks hooks;

ArchiveReader::TestHooks currentHooks()
{
    const std::lock_guard lock(hooksMutex);
    return hooks;
}

constexpr qsizetype chunkBytes = 65536;

// The length of the valid UTF-8 sequence at the start of bytes (1 to 4), or 0 when there is none.
int validSequenceLength(const unsigned char* bytes, qsizetype available)
{
    const unsigned char lead = bytes[0];
    if (lead < 0x80)
        return 1;
    int length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80; // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF; // nothing above U+10FFFF
    } else {
        return 0;
    }
    // The length is tested first, so bytes[1] is not read past the end. 0xC3 0xA9 gives 2; a lone
    // 0xC3 at the end gives 0.
    if (available < length || bytes[1] < low || bytes[1] > high)
        return 0;
    for (int i = 2; i < length; ++i) {
        if (bytes[i] < 0x80 || bytes[i] > 0xBF)
            return 0;
    }
    return length;
}

// "a/b.jpg" with number 2 gives "a/b(2).jpg".
QString numberedPath(const QString& relative, int number)
{
    const qsizetype slash = relative.lastIndexOf(u'/');
    const qsizetype dot = relative.lastIndexOf(u'.');
    // The dot must come after the last slash and at least one more character, so that neither a
    // folder name nor a leading dot is split: "a.b/c" gives "a.b/c(1)" and "a/.jpg" gives
    // "a/.jpg(1)".
    const qsizetype split = dot > slash + 1 ? dot : relative.size();
    return relative.left(split) + u'(' + QString::number(number) + u')' + relative.mid(split);
}

class Extraction
{
public:
    Extraction(const QString& destination, const ArchiveLimits& limits, std::stop_token token)
        : m_destination(destination)
        , m_limits(limits)
        , m_token(std::move(token))
    {
        const QStorageInfo storage(destination);
        // Free space is read once, before anything is written. With 1,000,000 bytes free and a
        // divisor of 4, the budget is 250,000 unless maxTotalBytes is smaller; -1 (unknown) leaves
        // maxTotalBytes alone to decide.
        m_byteBudget = limits.byteBudget(storage.isValid() ? storage.bytesAvailable() : -1);
    }

    ArchiveReader::Result run(IArchiveStream& reader)
    {
        ArchiveReader::Result result;
        qint64 entries = 0;
        while (true) {
            if (m_token.stop_requested()) {
                result.error = canceledError();
                break;
            }
            IArchiveStream::Entry entry;
            const IArchiveStream::Next status = reader.next(entry);
            if (status == IArchiveStream::Next::End)
                break;
            if (status == IArchiveStream::Next::Failed) {
                result.error = QStringLiteral("Cannot read the archive: ") + reader.errorString();
                break;
            }
            // Set by the first entry that can be read; ExtractArchiveAsync turns to the external
            // extractor only while it is false.
            result.opened = true;
            // With a limit of 3, three entries are handled and the fourth ends the run. Counting
            // comes before the filter below so that skipped entries use up the limit too.
            if (++entries > m_limits.maxEntries) {
                result.error = QStringLiteral("The archive holds more than %1 entries").arg(m_limits.maxEntries);
                break;
            }
            const QString path = ArchiveReader::decodeEntryName(entry.storedName);
            // Directories are skipped because writeEntry makes the folders it needs. A link or
            // special file with an unsupported name is skipped as well, while one with a supported
            // name reaches writeEntry and ends the run.
            if (entry.kind == IArchiveStream::EntryKind::Directory || !SupportedFiles::IsSupported(path))
                continue;
            result.error = writeEntry(reader, entry, path);
            if (!result.error.isEmpty())
                break;
            ++result.extracted;
        }
        result.bytesWritten = m_written;
        result.canceled = m_canceled;
        return result;
    }

private:
    QString writeEntry(IArchiveStream& reader, const IArchiveStream::Entry& entry, const QString& path)
    {
        if (entry.kind == IArchiveStream::EntryKind::Link)
            return QStringLiteral("Refused archive entry \"%1\": it is a link").arg(path);
        if (entry.kind != IArchiveStream::EntryKind::RegularFile)
            return QStringLiteral("Refused archive entry \"%1\": it is no regular file").arg(path);
        const QString safe = ArchiveReader::safeRelativePath(path);
        if (safe.isEmpty())
            return QStringLiteral("Refused archive entry \"%1\": its path leads outside the folder").arg(path);
        // A declared size allows refusal before a file is created. It may be absent or wrong, so
        // copyData counts the real bytes again.
        if (entry.size) {
            if (*entry.size > m_limits.maxEntryBytes)
                return entrySizeError(path);
            // Subtracting from the budget avoids the overflow that adding a huge declared size to
            // m_written could cause.
            if (*entry.size > m_byteBudget - m_written)
                return sizeLimitError();
        }

        const QString relative = claimTarget(entry.storedName, safe);
        const QString target = m_destination + QLatin1Char('/') + relative;
        if (!QDir().mkpath(QFileInfo(target).absolutePath()))
            return QStringLiteral("Cannot create the folder for \"%1\"").arg(relative);
        // Written beside its place and moved there once whole: a damaged entry never destroys an
        // earlier image of the same path.
        const QString temporary = TemporaryFileName::pathFor(target);
        QFile file(temporary);
        // NewOnly fails when the name exists, so no existing file is opened or overwritten here.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return QStringLiteral("Cannot write \"%1\": %2").arg(relative, file.errorString());
        QString error = copyData(reader, file, path);
        // Forces buffered data out, so that a full disk shows up here and not after the move.
        if (error.isEmpty() && !file.flush())
            error = QStringLiteral("Cannot write \"%1\": %2").arg(relative, file.errorString());
        // Set after the flush, since later writes would change the time again, and before close,
        // since setFileTime needs an open file. Its failure is ignored.
        if (error.isEmpty() && entry.modified)
            file.setFileTime(QDateTime::fromSecsSinceEpoch(*entry.modified), QFileDevice::FileModificationTime);
        file.close();
        if (error.isEmpty() && !ReplaceFile::replaceExisting(temporary, target))
            error = QStringLiteral("Cannot write \"%1\"").arg(relative);
        if (!error.isEmpty())
            QFile::remove(temporary);
        return error;
    }

    // The file an entry goes to: the one an earlier entry of the same stored name went to, else
    // its safe path, numbered when another name already took that path.
    QString claimTarget(const QByteArray& name, const QString& safe)
    {
        // Stored name "a.jpg" twice gives one file, the later entry winning. "a/b.jpg" and
        // "a\b.jpg" are different names with the same path, so the second goes to "a/b(1).jpg".
        const auto known = m_targetOfName.constFind(name);
        if (known != m_targetOfName.constEnd())
            return *known;
        QString candidate = safe;
        for (int number = 1; m_takenTargets.contains(candidate); ++number)
            candidate = numberedPath(safe, number);
        m_targetOfName.insert(name, candidate);
        m_takenTargets.insert(candidate);
        return candidate;
    }

    QString copyData(IArchiveStream& reader, QFile& file, const QString& path)
    {
        // Copied once per entry, so that the mutex is not taken for each chunk.
        const ArchiveReader::TestHooks testHooks = currentHooks();
        char buffer[chunkBytes];
        qint64 entryWritten = 0;
        while (true) {
            if (m_token.stop_requested())
                return canceledError();
            const qint64 read = reader.read(buffer, sizeof buffer);
            if (read == 0)
                return QString();
            // Checksum mismatches count as damage too.
            if (read < 0)
                return QStringLiteral("Damaged archive entry \"%1\": %2").arg(path, reader.errorString());
            // Counted before writing, so a chunk that breaks a limit does not reach the file.
            // Bytes of an entry that fails stay in m_written, and so in bytesWritten.
            entryWritten += read;
            m_written += read;
            if (entryWritten > m_limits.maxEntryBytes)
                return entrySizeError(path);
            if (m_written > m_byteBudget)
                return sizeLimitError();
            if (expandsTooMuch(reader))
                return QStringLiteral("Refused archive entry \"%1\": the archive expands more than %2 times")
                    .arg(path)
                    .arg(m_limits.maxCompressionRatio);
            if (file.write(buffer, read) != read)
                return QStringLiteral("Cannot write \"%1\": %2").arg(path, file.errorString());
            if (testHooks.afterChunk)
                testHooks.afterChunk(entryWritten);
        }
    }

    // More bytes written for each byte read from the archive than any collection of images needs.
    bool expandsTooMuch(IArchiveStream& reader) const
    {
        if (m_written <= m_limits.ratioCheckFloorBytes)
            return false;
        // With a ratio of 100 and 500 archive bytes read, 50,000 written bytes pass and 50,001 do
        // not. The minimum of 1 keeps the allowance above zero while the stream still reports
        // nothing read.
        const qint64 consumed = std::max<qint64>(1, reader.archiveBytesRead());
        return m_written > m_limits.maxCompressionRatio * consumed;
    }

    QString canceledError()
    {
        // Lets run report a cancellation apart from other errors, so extractImages does not log it
        // as a warning.
        m_canceled = true;
        return QStringLiteral("The extraction was cancelled");
    }

    QString entrySizeError(const QString& path) const
    {
        return QStringLiteral("Refused archive entry \"%1\": it is larger than %2")
            .arg(path, FileExtensions::GetReadableFileSize(m_limits.maxEntryBytes));
    }

    QString sizeLimitError() const
    {
        return QStringLiteral("The extracted images would exceed %1 (limit or share of the free disk space)")
            .arg(FileExtensions::GetReadableFileSize(m_byteBudget));
    }

    QString m_destination;
    ArchiveLimits m_limits;
    std::stop_token m_token;
    qint64 m_byteBudget = 0;
    qint64 m_written = 0;
    bool m_canceled = false;
    // Keyed by the raw bytes, because different names can decode alike: the byte 0xFF and the text
    // "%FF" both give "%FF".
    QHash<QByteArray, QString> m_targetOfName;
    QSet<QString> m_takenTargets;
};

} // namespace

void ArchiveReader::setTestHooks(TestHooks testHooks)
{
    const std::lock_guard lock(hooksMutex);
    hooks = std::move(testHooks);
}

// Collects runs of valid UTF-8 and writes every byte outside them as % and two hex digits, so that
// no name is rejected. Stored bytes 61 E9 2E 6A 70 67 give "a%E9.jpg": E9 announces three bytes,
// but 2E is no continuation byte, so only E9 is escaped.
QString ArchiveReader::decodeEntryName(const QByteArray& name)
{
    QString text;
    const auto* bytes = reinterpret_cast<const unsigned char*>(name.constData());
    qsizetype runStart = 0;
    qsizetype i = 0;
    while (i < name.size()) {
        const int length = validSequenceLength(bytes + i, name.size() - i);
        if (length > 0) {
            i += length;
            continue;
        }
        text += QString::fromUtf8(name.constData() + runStart, i - runStart);
        text += u'%' + QString::number(bytes[i], 16).toUpper().rightJustified(2, u'0');
        runStart = ++i;
    }
    text += QString::fromUtf8(name.constData() + runStart, name.size() - runStart);
    return text;
}

QString ArchiveReader::safeRelativePath(const QString& entryPath)
{
    QString path = entryPath;
    // Done first, so that the checks below see "..\x.jpg" as "../x.jpg".
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const bool driveLetter = path.size() >= 2 && path[1] == QLatin1Char(':') && path[0].isLetter();
    if (path.isEmpty() || path.startsWith(QLatin1Char('/')) || driveLetter)
        return QString();
    QStringList segments;
    for (QString segment : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        // Refused wherever it stands, even in "a/../b.jpg", which would stay inside the folder.
        if (segment == QLatin1String(".."))
            return QString();
        if (segment == QLatin1String("."))
            continue;
        std::replace_if(segment.begin(), segment.end(), FileNameRules::isForbidden, QLatin1Char('_'));
        segments.append(segment);
    }
    return segments.join(QLatin1Char('/'));
}

ArchiveReader::Result ArchiveReader::extractImages(
    const QString& archivePath, const QString& destinationFolder, const ArchiveLimits& limits, std::stop_token token)
{
    // The module is opened by the first archive; a missing module is this archive's error.
    const auto module
        = LibraryModule::create<IArchiveBackend>(QStringLiteral("mervane-archive"), "mervaneCreateArchiveBackend");
    if (!module.object) {
        Result result;
        result.error = QStringLiteral("Cannot open the archive: ") + module.error;
        return result;
    }
    QString openError;
    // Declared after module, so the stream is destroyed first, while module still exists.
    const std::unique_ptr<IArchiveStream> reader
        = module.object->open(QFile::encodeName(archivePath), chunkBytes, &openError);
    if (!reader) {
        Result result;
        result.error = QStringLiteral("Cannot open the archive: ") + openError;
        return result;
    }
    Result result = Extraction(destinationFolder, limits, std::move(token)).run(*reader);
    if (!result.error.isEmpty() && !result.canceled)
        qCWarning(lcFiles) << "extraction of" << archivePath << "stopped:" << result.error;
    return result;
}

} // namespace mervane::core
