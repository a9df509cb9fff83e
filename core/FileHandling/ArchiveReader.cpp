#include "core/FileHandling/ArchiveReader.h"

#include "core/FileHandling/FileExtensions.h"
#include "core/FileHandling/FileNameRules.h"
#include "core/FileHandling/FilesLog.h"
#include "core/FileHandling/SupportedFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <memory>

namespace mervane::core {

namespace {

struct ArchiveCloser
{
    void operator()(archive* reader) const { archive_read_free(reader); }
};

using ArchivePtr = std::unique_ptr<archive, ArchiveCloser>;

QString libraryError(archive* reader)
{
    const char* text = archive_error_string(reader);
    return text ? QString::fromUtf8(text) : QStringLiteral("unknown error");
}

QString entryPath(archive_entry* entry)
{
    if (const char* utf8 = archive_entry_pathname_utf8(entry))
        return QString::fromUtf8(utf8);
    if (const char* raw = archive_entry_pathname(entry))
        return QString::fromLocal8Bit(raw);
    return QString();
}

bool isLink(archive_entry* entry)
{
    return archive_entry_filetype(entry) == AE_IFLNK || archive_entry_hardlink(entry) != nullptr
        || archive_entry_symlink(entry) != nullptr;
}

class Extraction
{
public:
    Extraction(const QString& destination, const ArchiveLimits& limits)
        : m_destination(destination)
        , m_limits(limits)
    {
        const QStorageInfo storage(destination);
        m_byteBudget = limits.maxTotalBytes;
        if (storage.isValid() && storage.bytesAvailable() >= 0)
            m_byteBudget
                = std::min(m_byteBudget, std::max<qint64>(0, storage.bytesAvailable() - limits.reservedDiskBytes));
    }

    ArchiveReader::Result run(archive* reader)
    {
        ArchiveReader::Result result;
        qint64 entries = 0;
        while (true) {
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
            const QString path = entryPath(entry);
            if (archive_entry_filetype(entry) == AE_IFDIR || !SupportedFiles::IsSupported(path))
                continue;
            result.error = writeEntry(reader, entry, path);
            if (!result.error.isEmpty())
                break;
            ++result.extracted;
        }
        return result;
    }

private:
    QString writeEntry(archive* reader, archive_entry* entry, const QString& path)
    {
        if (isLink(entry))
            return QStringLiteral("Refused archive entry \"%1\": it is a link").arg(path);
        if (archive_entry_filetype(entry) != AE_IFREG)
            return QStringLiteral("Refused archive entry \"%1\": it is no regular file").arg(path);
        const QString relative = ArchiveReader::safeRelativePath(path);
        if (relative.isEmpty())
            return QStringLiteral("Refused archive entry \"%1\": its path leads outside the folder").arg(path);
        if (archive_entry_size_is_set(entry) && archive_entry_size(entry) > m_byteBudget - m_written)
            return sizeLimitError();

        const QString target = m_destination + QLatin1Char('/') + relative;
        if (!QDir().mkpath(QFileInfo(target).absolutePath()))
            return QStringLiteral("Cannot create the folder for \"%1\"").arg(relative);
        QFile file(target);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return QStringLiteral("Cannot write \"%1\": %2").arg(relative, file.errorString());
        QString error = copyData(reader, file, path);
        if (error.isEmpty() && !file.flush())
            error = QStringLiteral("Cannot write \"%1\": %2").arg(relative, file.errorString());
        if (!error.isEmpty()) {
            file.close();
            // A half-written image is of no use; the images written before it stay.
            QFile::remove(target);
            return error;
        }
        if (archive_entry_mtime_is_set(entry))
            file.setFileTime(
                QDateTime::fromSecsSinceEpoch(archive_entry_mtime(entry)), QFileDevice::FileModificationTime);
        file.close();
        return QString();
    }

    QString copyData(archive* reader, QFile& file, const QString& path)
    {
        char buffer[65536];
        while (true) {
            const la_ssize_t read = archive_read_data(reader, buffer, sizeof buffer);
            if (read == 0)
                return QString();
            // Warnings here are checksum mismatches: the entry is damaged.
            if (read < 0)
                return QStringLiteral("Damaged archive entry \"%1\": %2").arg(path, libraryError(reader));
            m_written += read;
            if (m_written > m_byteBudget)
                return sizeLimitError();
            if (file.write(buffer, read) != read)
                return QStringLiteral("Cannot write \"%1\": %2").arg(path, file.errorString());
        }
    }

    QString sizeLimitError() const
    {
        return QStringLiteral("The extracted images would exceed %1 (limit or free disk space)")
            .arg(FileExtensions::GetReadableFileSize(m_byteBudget));
    }

    QString m_destination;
    ArchiveLimits m_limits;
    qint64 m_byteBudget = 0;
    qint64 m_written = 0;
};

} // namespace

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
    const QString& archivePath, const QString& destinationFolder, const ArchiveLimits& limits)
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
    if (archive_read_open_filename(reader.get(), QFile::encodeName(archivePath).constData(), 65536) != ARCHIVE_OK) {
        Result result;
        result.error = QStringLiteral("Cannot open the archive: ") + libraryError(reader.get());
        return result;
    }
    Result result = Extraction(destinationFolder, limits).run(reader.get());
    archive_read_close(reader.get());
    if (!result.error.isEmpty())
        qCWarning(lcFiles) << "extraction of" << archivePath << "stopped:" << result.error;
    return result;
}

} // namespace mervane::core
