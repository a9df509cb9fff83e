#include "core-linux/ExternalArchiver.h"

#include "core/FileHandling/SupportedFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSet>
#include <QStorageInfo>
#include <QTemporaryFile>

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
    const QString& archivePath, const QString& destinationFolder, const QString& listFile)
{
    // e: every entry straight into the destination; -aou: a clashing name gets a number; -r-: no
    // recursion; -spd: names are names, never patterns; -i@: the names, one a line, in UTF-8;
    // --: the archive is never read as an option.
    return { QStringLiteral("e"), QStringLiteral("-y"), QStringLiteral("-aou"), QStringLiteral("-bd"),
        QStringLiteral("-r-"), QStringLiteral("-spd"), QStringLiteral("-scsUTF-8"), QStringLiteral("-i@") + listFile,
        QStringLiteral("-o") + destinationFolder, QStringLiteral("--"), archivePath };
}

QStringList ExternalArchiver::listArguments(const QString& archivePath)
{
    return { QStringLiteral("l"), QStringLiteral("-slt"), QStringLiteral("-ba"), QStringLiteral("--"), archivePath };
}

ExternalArchiver::Listing ExternalArchiver::parseListing(const QByteArray& output)
{
    // Each entry is a block of "Key = value" lines that starts with its path; a folder says so in its
    // attributes ("D...") or, for some formats, with "Folder = +".
    struct Entry
    {
        QString path;
        qint64 size = -1;
        bool folder = false;
    };
    QList<Entry> entries;
    for (const QByteArray& rawLine : output.split('\n')) {
        const QString line = QString::fromUtf8(rawLine);
        const qsizetype at = line.indexOf(QLatin1String(" = "));
        if (at <= 0)
            continue;
        const QString key = line.left(at).trimmed();
        const QString value = line.mid(at + 3);
        if (key == QLatin1String("Path")) {
            entries.append({ value, -1, false });
        } else if (entries.isEmpty()) {
            continue;
        } else if (key == QLatin1String("Size")) {
            bool ok = false;
            const qint64 size = value.trimmed().toLongLong(&ok);
            entries.last().size = ok ? size : -1;
        } else if (key == QLatin1String("Folder")) {
            entries.last().folder = entries.last().folder || value.trimmed() == QLatin1String("+");
        } else if (key == QLatin1String("Attributes")) {
            entries.last().folder = entries.last().folder || value.trimmed().startsWith(u'D');
        }
    }
    // A name that is a folder, or that holds other entries, is no picture (7-Zip would extract the
    // folder's whole content under it).
    QSet<QString> folders;
    for (const Entry& entry : std::as_const(entries)) {
        if (entry.folder)
            folders.insert(entry.path);
        for (qsizetype slash = entry.path.indexOf(u'/'); slash > 0; slash = entry.path.indexOf(u'/', slash + 1))
            folders.insert(entry.path.left(slash));
    }
    Listing listing;
    listing.entries = entries.size();
    for (const Entry& entry : std::as_const(entries)) {
        if (entry.folder || folders.contains(entry.path) || !core::SupportedFiles::IsSupported(entry.path))
            continue;
        // A name with a line break cannot stand in the list file; an unknown size cannot be budgeted.
        if (entry.path.contains(u'\n') || entry.path.contains(u'\r') || entry.size < 0)
            continue;
        listing.pictures.append({ entry.path, entry.size });
    }
    return listing;
}

bool ExternalArchiver::withinLimits(const Listing& listing, const QString& destinationFolder) const
{
    if (listing.entries > m_limits.maxEntries)
        return false;
    qint64 total = 0;
    for (const Picture& picture : listing.pictures) {
        if (picture.size > m_limits.maxEntryBytes)
            return false;
        total += picture.size;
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
    const Listing listing = parseListing(listed.output);
    if (!listed.succeeded() || listing.pictures.isEmpty() || !withinLimits(listing, destinationFolder)) {
        qCDebug(lcArchiver) << "archive refused before extraction:" << archivePath;
        return false;
    }
    // The names to extract, in the destination (a private folder; the name is no picture's, so no
    // entry can take it), removed whatever happens.
    QTemporaryFile names(destinationFolder + QStringLiteral("/.mervane-names-XXXXXX"));
    if (!names.open())
        return false;
    for (const Picture& picture : listing.pictures)
        names.write(picture.path.toUtf8() + '\n');
    if (!names.flush())
        return false;
    const CommandResult extracted = m_runner.run(
        program, extractArguments(archivePath, destinationFolder, names.fileName()), m_timeoutMs, destinationFolder);
    if (!extracted.succeeded()) {
        qCDebug(lcArchiver) << "archiver failed:" << extracted.exitCode << (extracted.timedOut ? "(timed out)" : "");
        return false;
    }
    return checkWritten(destinationFolder);
}

} // namespace mervane::platform
