/*
 * Builds hidden random names for files written beside a destination, recognises such names again
 * and deletes old files that carry them. pathFor and isTemporaryOf both take the copied parts from
 * partsFor, so a name that was shortened still matches its destination. isTemporaryName checks the
 * general form alone, which lets a whole folder be swept without knowing the destinations.
 */
#include "core/FileHandling/TemporaryFileName.h"

#include "core/FileHandling/FilesLog.h"
#include "core/Infrastructure/InputLimits.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

namespace mervane::core {

namespace {

const QLatin1String marker(".mervane-");
// The length of a UUID written as Id128, without braces or dashes. The size budget and both
// patterns depend on it.
constexpr int randomDigits = 32;

// The extension with its dot, as the last suffix of the file name ("" when there is none, and for a
// name that ends in a dot).
QString extensionOf(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    return dot < 0 || dot == fileName.size() - 1 ? QString() : fileName.mid(dot);
}

// Cuts at the last dot, so a.tar.gz gives a.tar. A name such as .profile has an empty stem and is
// all extension.
QString nameWithoutExtension(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    return dot < 0 ? fileName : fileName.left(dot);
}

// The limit on file names counts bytes, not characters: in UTF-8 an é takes two.
qsizetype encodedSize(const QString& text)
{
    return QFile::encodeName(text).size();
}

// The longest start of text, in whole characters, whose encoded form fits in maxBytes.
QString truncatedTo(QString text, qsizetype maxBytes)
{
    while (!text.isEmpty() && encodedSize(text) > maxBytes) {
        // Both halves of a surrogate pair go together, as half a pair cannot be encoded.
        const bool pair = text.size() >= 2 && text.back().isLowSurrogate() && text[text.size() - 2].isHighSurrogate();
        text.chop(pair ? 2 : 1);
    }
    return text;
}

struct Parts
{
    QString stem;
    QString extension;
};

// The parts of the destination's name that its temporary names copy, shortened to fit.
Parts partsFor(const QString& destinationName)
{
    // The leading dot, 9 bytes of marker and 32 digits make 42, so a limit of 255 would leave 213
    // for the copied parts.
    const qsizetype fixedBytes = 1 + marker.size() + randomDigits;
    const qsizetype budget = InputLimits::FileNameMaxBytes - fixedBytes;
    Parts parts { nameWithoutExtension(destinationName), extensionOf(destinationName) };
    parts.extension = truncatedTo(parts.extension, budget);
    // The stem gets what the extension leaves: of 213 bytes, .png takes 4 and the stem may keep
    // 209. An extension that uses up the budget leaves the stem empty.
    parts.stem = truncatedTo(parts.stem, budget - encodedSize(parts.extension));
    return parts;
}

} // namespace

QString TemporaryFileName::pathFor(const QString& absoluteDestination)
{
    const QFileInfo destination(absoluteDestination);
    const Parts parts = partsFor(destination.fileName());
    return destination.absolutePath() + QLatin1String("/.") + parts.stem + marker
        + QString::fromLatin1(QUuid::createUuid().toByteArray(QUuid::Id128)) + parts.extension;
}

bool TemporaryFileName::isTemporaryOf(const QString& fileName, const QString& destinationName)
{
    const Parts parts = partsFor(destinationName);
    const QString prefix = u'.' + parts.stem + marker;
    // The exact length comes first, so prefix and extension cannot overlap and the slice below
    // stays in range. For photo.png it is 15 + 32 + 4 = 51.
    if (fileName.size() != prefix.size() + randomDigits + parts.extension.size() || !fileName.startsWith(prefix)
        || !fileName.endsWith(parts.extension))
        return false;
    static const QRegularExpression digits(QStringLiteral("^[0-9a-f]{%1}$").arg(randomDigits));
    return digits.match(QStringView(fileName).sliced(prefix.size(), randomDigits)).hasMatch();
}

// The dot in the pattern also matches a line break, which a file name may contain.
bool TemporaryFileName::isTemporaryName(const QString& fileName)
{
    // "." + the destination's name without its extension + marker + 32 digits + its extension.
    static const QRegularExpression form(QStringLiteral("^\\..*\\.mervane-[0-9a-f]{%1}(\\.[^.]*)?$").arg(randomDigits),
        QRegularExpression::DotMatchesEverythingOption);
    return form.match(fileName).hasMatch();
}

int TemporaryFileName::removeStaleInFolder(const QString& folder, std::chrono::seconds minAge)
{
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        return 0;
    const QDateTime cutoff = QDateTime::currentDateTimeUtc().addSecs(-minAge.count());
    int removed = 0;
    // The temporary names start with a dot, so without the Hidden flag none would be listed.
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
    for (const QFileInfo& entry : entries) {
        if (entry.isSymLink() || !entry.isFile() || !isTemporaryName(entry.fileName()))
            continue;
        // A file changed after the cutoff may belong to a write still under way, so it stays.
        if (entry.lastModified().toUTC() > cutoff)
            continue;
        if (QFile::remove(entry.absoluteFilePath())) {
            ++removed;
            qCDebug(lcFiles) << "removed the stale temporary file" << entry.absoluteFilePath();
        }
    }
    return removed;
}

int TemporaryFileName::removeStale(const QString& absoluteDestination, std::chrono::seconds minAge)
{
    const QFileInfo destination(absoluteDestination);
    const QDir folder(destination.absolutePath());
    if (!folder.exists())
        return 0;
    const QDateTime cutoff = QDateTime::currentDateTimeUtc().addSecs(-minAge.count());
    int removed = 0;
    const QFileInfoList entries = folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
    for (const QFileInfo& entry : entries) {
        // Only files our writer made: regular files (not links) of exactly its name form.
        if (entry.isSymLink() || !entry.isFile() || !isTemporaryOf(entry.fileName(), destination.fileName()))
            continue;
        if (entry.lastModified().toUTC() > cutoff)
            continue;
        // A file that cannot be deleted is not counted, and the loop goes on with the rest.
        if (QFile::remove(entry.absoluteFilePath())) {
            ++removed;
            qCDebug(lcFiles) << "removed the stale temporary file" << entry.absoluteFilePath();
        }
    }
    return removed;
}

} // namespace mervane::core
