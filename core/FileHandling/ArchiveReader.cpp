#include "core/FileHandling/ArchiveReader.h"

#include "core/FileHandling/FileExtensions.h"
#include "core/FileHandling/FileNameRules.h"
#include "core/FileHandling/FilesLog.h"
#include "core/FileHandling/ReplaceFile.h"
#include "core/FileHandling/SupportedFiles.h"
#include "core/FileHandling/TemporaryFileName.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStorageInfo>

#include <archive.h>
#include <archive_entry.h>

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

struct ArchiveCloser
{
    void operator()(archive* reader) const { archive_read_free(reader); }
};

using ArchivePtr = std::unique_ptr<archive, ArchiveCloser>;

constexpr qsizetype chunkBytes = 65536;

QString libraryError(archive* reader)
{
    const char* text = archive_error_string(reader);
    return text ? QString::fromUtf8(text) : QStringLiteral("unknown error");
}

// The entry's name as stored: the bytes that tell two entries apart.
QByteArray storedName(archive_entry* entry)
{
    if (const char* utf8 = archive_entry_pathname_utf8(entry))
        return QByteArray(utf8);
    // No UTF-8 form: the name's bytes are no valid text in the archive's character set.
    if (const char* raw = archive_entry_pathname(entry))
        return QByteArray(raw);
    return QByteArray();
}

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
    if (available < length || bytes[1] < low || bytes[1] > high)
        return 0;
    for (int i = 2; i < length; ++i) {
        if (bytes[i] < 0x80 || bytes[i] > 0xBF)
            return 0;
    }
    return length;
}

bool isLink(archive_entry* entry)
{
    return archive_entry_filetype(entry) == AE_IFLNK || archive_entry_hardlink(entry) != nullptr
        || archive_entry_symlink(entry) != nullptr;
}

// "a/b.jpg" with number 2 gives "a/b(2).jpg".
QString numberedPath(const QString& relative, int number)
{
    const qsizetype slash = relative.lastIndexOf(u'/');
    const qsizetype dot = relative.lastIndexOf(u'.');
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
        m_byteBudget = limits.byteBudget(storage.isValid() ? storage.bytesAvailable() : -1);
    }

    ArchiveReader::Result run(archive* reader)
    {
        ArchiveReader::Result result;
        qint64 entries = 0;
        while (true) {
            if (m_token.stop_requested()) {
                result.error = canceledError();
                break;
            }
            archive_entry* entry = nullptr;
            const int status = archive_read_next_header(reader, &entry);
            if (status == ARCHIVE_EOF)
                break;
            if (status < ARCHIVE_WARN) {
                result.error = QStringLiteral("Cannot read the archive: ") + libraryError(reader);
                break;
            }
            result.opened = true;
            if (++entries > m_limits.maxEntries) {
                result.error = QStringLiteral("The archive holds more than %1 entries").arg(m_limits.maxEntries);
                break;
            }
            const QByteArray name = storedName(entry);
            const QString path = ArchiveReader::decodeEntryName(name);
            if (archive_entry_filetype(entry) == AE_IFDIR || !SupportedFiles::IsSupported(path))
                continue;
            result.error = writeEntry(reader, entry, name, path);
            if (!result.error.isEmpty())
                break;
            ++result.extracted;
        }
        result.bytesWritten = m_written;
        result.canceled = m_canceled;
        return result;
    }

private:
    QString writeEntry(archive* reader, archive_entry* entry, const QByteArray& name, const QString& path)
    {
        if (isLink(entry))
            return QStringLiteral("Refused archive entry \"%1\": it is a link").arg(path);
        if (archive_entry_filetype(entry) != AE_IFREG)
            return QStringLiteral("Refused archive entry \"%1\": it is no regular file").arg(path);
        const QString safe = ArchiveReader::safeRelativePath(path);
        if (safe.isEmpty())
            return QStringLiteral("Refused archive entry \"%1\": its path leads outside the folder").arg(path);
        if (archive_entry_size_is_set(entry)) {
            if (archive_entry_size(entry) > m_limits.maxEntryBytes)
                return entrySizeError(path);
            if (archive_entry_size(entry) > m_byteBudget - m_written)
                return sizeLimitError();
        }

        const QString relative = claimTarget(name, safe);
        const QString target = m_destination + QLatin1Char('/') + relative;
        if (!QDir().mkpath(QFileInfo(target).absolutePath()))
            return QStringLiteral("Cannot create the folder for \"%1\"").arg(relative);
        // Written beside its place and moved there once whole: a damaged entry never destroys an
        // earlier image of the same path.
        const QString temporary = TemporaryFileName::pathFor(target);
        QFile file(temporary);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return QStringLiteral("Cannot write \"%1\": %2").arg(relative, file.errorString());
        QString error = copyData(reader, file, path);
        if (error.isEmpty() && !file.flush())
            error = QStringLiteral("Cannot write \"%1\": %2").arg(relative, file.errorString());
        if (error.isEmpty() && archive_entry_mtime_is_set(entry))
            file.setFileTime(
                QDateTime::fromSecsSinceEpoch(archive_entry_mtime(entry)), QFileDevice::FileModificationTime);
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

    QString copyData(archive* reader, QFile& file, const QString& path)
    {
        const ArchiveReader::TestHooks testHooks = currentHooks();
        char buffer[chunkBytes];
        qint64 entryWritten = 0;
        while (true) {
            if (m_token.stop_requested())
                return canceledError();
            const la_ssize_t read = archive_read_data(reader, buffer, sizeof buffer);
            if (read == 0)
                return QString();
            // Warnings here are checksum mismatches: the entry is damaged.
            if (read < 0)
                return QStringLiteral("Damaged archive entry \"%1\": %2").arg(path, libraryError(reader));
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
    bool expandsTooMuch(archive* reader) const
    {
        if (m_written <= m_limits.ratioCheckFloorBytes)
            return false;
        const qint64 consumed = std::max<qint64>(1, archive_filter_bytes(reader, -1));
        return m_written > m_limits.maxCompressionRatio * consumed;
    }

    QString canceledError()
    {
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
    QHash<QByteArray, QString> m_targetOfName;
    QSet<QString> m_takenTargets;
};

} // namespace

void ArchiveReader::setTestHooks(TestHooks testHooks)
{
    const std::lock_guard lock(hooksMutex);
    hooks = std::move(testHooks);
}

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
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const bool driveLetter = path.size() >= 2 && path[1] == QLatin1Char(':') && path[0].isLetter();
    if (path.isEmpty() || path.startsWith(QLatin1Char('/')) || driveLetter)
        return QString();
    QStringList segments;
    for (QString segment : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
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
    ArchivePtr reader(archive_read_new());
    // Archive formats only: "all" would also take mtree descriptions, whose entries read their
    // content from files on this machine, and filters that run external programs.
    for (const auto support :
        { archive_read_support_filter_gzip, archive_read_support_filter_bzip2, archive_read_support_filter_xz,
            archive_read_support_filter_lzma, archive_read_support_filter_zstd, archive_read_support_format_7zip,
            archive_read_support_format_cab, archive_read_support_format_cpio, archive_read_support_format_iso9660,
            archive_read_support_format_lha, archive_read_support_format_rar, archive_read_support_format_rar5,
            archive_read_support_format_tar, archive_read_support_format_xar, archive_read_support_format_zip })
        support(reader.get());
    if (archive_read_open_filename(reader.get(), QFile::encodeName(archivePath).constData(), chunkBytes)
        != ARCHIVE_OK) {
        Result result;
        result.error = QStringLiteral("Cannot open the archive: ") + libraryError(reader.get());
        return result;
    }
    Result result = Extraction(destinationFolder, limits, std::move(token)).run(reader.get());
    archive_read_close(reader.get());
    if (!result.error.isEmpty() && !result.canceled)
        qCWarning(lcFiles) << "extraction of" << archivePath << "stopped:" << result.error;
    return result;
}

} // namespace mervane::core
