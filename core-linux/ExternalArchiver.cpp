#include "core-linux/ExternalArchiver.h"

#include "core/FileHandling/SupportedFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QStorageInfo>

Q_LOGGING_CATEGORY(lcArchiver, "mervane.archiver", QtCriticalMsg)

namespace mervane::platform {

namespace {

bool isRarArchive(const QString& path)
{
    const QStringView extension = core::SupportedFiles::extensionOf(path);
    return extension.compare(QLatin1String(".rar"), Qt::CaseInsensitive) == 0
        || extension.compare(QLatin1String(".cbr"), Qt::CaseInsensitive) == 0;
}

} // namespace

ExternalArchiver::ExternalArchiver(ICommandRunner& runner, core::ArchiveLimits limits, int timeoutMs)
    : m_runner(runner)
    , m_limits(limits)
    , m_timeoutMs(timeoutMs)
{ }

std::optional<ExternalArchiver::Program> ExternalArchiver::find(const QString& archivePath) const
{
    for (const char* name : { "7zz", "7z", "7za" }) {
        const QString path = m_runner.find(QLatin1String(name));
        if (!path.isEmpty())
            return Program { path, Kind::SevenZip };
    }
    if (isRarArchive(archivePath)) {
        const QString path = m_runner.find(QStringLiteral("unrar"));
        if (!path.isEmpty())
            return Program { path, Kind::Unrar };
    }
    return std::nullopt;
}

QStringList ExternalArchiver::extractArguments(
    Kind kind, const QString& archivePath, const QString& destinationFolder, const QStringList& patterns)
{
    if (kind == Kind::SevenZip) {
        // e: every entry straight into the destination; -aou: a clashing name gets a number;
        // -ssc-: patterns ignore letter case; --: the archive is never read as an option.
        QStringList arguments { QStringLiteral("e"), QStringLiteral("-y"), QStringLiteral("-aou"),
            QStringLiteral("-bd"), QStringLiteral("-r"), QStringLiteral("-ssc-"),
            QStringLiteral("-o") + destinationFolder, QStringLiteral("--"), archivePath };
        return arguments + patterns;
    }
    // unrar: -or renames on a clash; the destination is the last argument, ending with "/".
    QStringList arguments { QStringLiteral("e"), QStringLiteral("-or"), QStringLiteral("-y"), QStringLiteral("-idq"),
        QStringLiteral("--"), archivePath };
    return arguments + patterns + QStringList { QDir(destinationFolder).absolutePath() + QLatin1Char('/') };
}

QStringList ExternalArchiver::listArguments(Kind kind, const QString& archivePath)
{
    if (kind == Kind::SevenZip)
        return { QStringLiteral("l"), QStringLiteral("-slt"), QStringLiteral("-ba"), QStringLiteral("--"),
            archivePath };
    return { QStringLiteral("lt"), QStringLiteral("-idq"), QStringLiteral("--"), archivePath };
}

ExternalArchiver::Listing ExternalArchiver::parseListing(Kind kind, const QByteArray& output)
{
    // Both programs describe each entry as "Key = value" (7-Zip) or "Key: value" (unrar) lines that
    // start with its name and hold its size.
    const QLatin1String nameKey = kind == Kind::SevenZip ? QLatin1String("Path") : QLatin1String("Name");
    const QLatin1Char separator = kind == Kind::SevenZip ? QLatin1Char('=') : QLatin1Char(':');
    Listing listing;
    QString name;
    for (const QByteArray& rawLine : output.split('\n')) {
        const QString line = QString::fromUtf8(rawLine).trimmed();
        const qsizetype at = line.indexOf(separator);
        if (at <= 0)
            continue;
        const QString key = line.left(at).trimmed();
        const QString value = line.mid(at + 1).trimmed();
        if (key == nameKey) {
            ++listing.entries;
            name = value;
        } else if (key == QLatin1String("Size") && !name.isEmpty()) {
            if (core::SupportedFiles::IsSupported(name))
                listing.imageSizes.append(value.toLongLong());
            name.clear();
        }
    }
    return listing;
}

bool ExternalArchiver::withinLimits(const Listing& listing, const QString& destinationFolder) const
{
    if (listing.entries > m_limits.maxEntries)
        return false;
    qint64 total = 0;
    for (const qint64 size : listing.imageSizes) {
        if (size < 0 || size > m_limits.maxEntryBytes)
            return false;
        total += size;
    }
    const QStorageInfo storage(destinationFolder);
    return total <= m_limits.byteBudget(storage.isValid() ? storage.bytesAvailable() : -1);
}

bool ExternalArchiver::checkWritten(const QString& destinationFolder) const
{
    qint64 total = 0;
    qint64 count = 0;
    QDirIterator files(destinationFolder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
        QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QFileInfo entry(files.next());
        // Only plain images belong here: anything else (a link, a device) is removed.
        if (entry.isSymLink()
            || (!entry.isDir() && (!entry.isFile() || !core::SupportedFiles::IsSupported(entry.fileName())))) {
            QFile::remove(entry.filePath());
            continue;
        }
        if (entry.isDir())
            continue;
        ++count;
        total += entry.size();
        if (entry.size() > m_limits.maxEntryBytes)
            return false;
    }
    return count <= m_limits.maxEntries && total <= m_limits.maxTotalBytes;
}

bool ExternalArchiver::Extract(const QString& archivePath, const QString& destinationFolder)
{
    const std::optional<Program> program = find(archivePath);
    if (!program || !QFileInfo(archivePath).isFile() || !QFileInfo(destinationFolder).isDir())
        return false;
    const CommandResult listed = m_runner.run(program->path, listArguments(program->kind, archivePath), m_timeoutMs);
    if (!listed.succeeded() || !withinLimits(parseListing(program->kind, listed.output), destinationFolder)) {
        qCDebug(lcArchiver) << "archive refused before extraction:" << archivePath;
        return false;
    }
    const CommandResult extracted = m_runner.run(program->path,
        extractArguments(
            program->kind, archivePath, destinationFolder, core::SupportedFiles::ConvertFilesToGlobFormat()),
        m_timeoutMs, destinationFolder);
    if (!extracted.succeeded()) {
        qCDebug(lcArchiver) << "archiver failed:" << extracted.exitCode << (extracted.timedOut ? "(timed out)" : "");
        return false;
    }
    return checkWritten(destinationFolder);
}

} // namespace mervane::platform
