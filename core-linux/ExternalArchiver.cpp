#include "core-linux/ExternalArchiver.h"

#include "core/FileHandling/SupportedFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QStorageInfo>

Q_LOGGING_CATEGORY(lcArchiver, "mervane.archiver", QtCriticalMsg)

namespace mervane::platform {

ExternalArchiver::ExternalArchiver(ICommandRunner& runner, core::ArchiveLimits limits, int timeoutMs)
    : m_runner(runner)
    , m_limits(limits)
    , m_timeoutMs(timeoutMs)
{ }

QString ExternalArchiver::find() const
{
    for (const char* name : { "7zz", "7z", "7za" }) {
        const QString path = m_runner.find(QLatin1String(name));
        if (!path.isEmpty())
            return path;
    }
    return {};
}

QStringList ExternalArchiver::extractArguments(
    const QString& archivePath, const QString& destinationFolder, const QStringList& patterns)
{
    // e: every entry straight into the destination; -aou: a clashing name gets a number;
    // -ssc-: patterns ignore letter case; --: the archive is never read as an option.
    const QStringList arguments { QStringLiteral("e"), QStringLiteral("-y"), QStringLiteral("-aou"),
        QStringLiteral("-bd"), QStringLiteral("-r"), QStringLiteral("-ssc-"), QStringLiteral("-o") + destinationFolder,
        QStringLiteral("--"), archivePath };
    return arguments + patterns;
}

QStringList ExternalArchiver::listArguments(const QString& archivePath)
{
    return { QStringLiteral("l"), QStringLiteral("-slt"), QStringLiteral("-ba"), QStringLiteral("--"), archivePath };
}

ExternalArchiver::Listing ExternalArchiver::parseListing(const QByteArray& output)
{
    // Each entry is a block of "Key = value" lines that starts with its path and holds its size.
    const QLatin1String nameKey("Path");
    const QLatin1Char separator('=');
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
    const QString program = find();
    if (program.isEmpty() || !QFileInfo(archivePath).isFile() || !QFileInfo(destinationFolder).isDir())
        return false;
    const CommandResult listed = m_runner.run(program, listArguments(archivePath), m_timeoutMs);
    if (!listed.succeeded() || !withinLimits(parseListing(listed.output), destinationFolder)) {
        qCDebug(lcArchiver) << "archive refused before extraction:" << archivePath;
        return false;
    }
    const CommandResult extracted = m_runner.run(program,
        extractArguments(archivePath, destinationFolder, core::SupportedFiles::ConvertFilesToGlobFormat()), m_timeoutMs,
        destinationFolder);
    if (!extracted.succeeded()) {
        qCDebug(lcArchiver) << "archiver failed:" << extracted.exitCode << (extracted.timedOut ? "(timed out)" : "");
        return false;
    }
    return checkWritten(destinationFolder);
}

} // namespace mervane::platform
