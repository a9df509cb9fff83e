/*
 * Tells from a file's location whether it is one of the program's temporary copies, and picks the
 * message or save path that follows. kindOf does the sorting: it cleans the path, finds the marked
 * program folder above it and compares that folder with the recorded download's. refusal and
 * lastingPlaceFor both start from its answer. No result is kept, so each call looks at the disk
 * and the recorded paths again.
 */
#include "core/FileHandling/TemporaryCopies.h"

#include "core/FileHandling/ArchiveExtraction.h"
#include "core/FileHandling/TempFileHelper.h"
#include "core/FileHandling/TemporaryFolders.h"
#include "core/Localization/TranslationManager.h"

#include <QDir>
#include <QFileInfo>

namespace mervane::core {

namespace {

QString cleanAbsolute(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// Expects path already cleaned, since only folder is cleaned here. The added slash keeps /tmp/ab
// from counting as inside /tmp/a.
bool isWithin(const QString& path, const QString& folder)
{
    if (folder.trimmed().isEmpty())
        return false;
    const QString root = cleanAbsolute(folder);
    return path == root || path.startsWith(root + u'/');
}

// The program's folder in the temporary folder that holds path; empty when there is none.
QString programFolderOf(const QString& path)
{
    const QString temporary = QDir::cleanPath(QDir::tempPath());
    if (!path.startsWith(temporary + u'/'))
        return {};
    // Takes the first segment below the temporary folder, however deep the file lies:
    // /tmp/mervane-Ab12Cd34/sub/a.png gives mervane-Ab12Cd34 when that folder is /tmp.
    const QString name = path.mid(temporary.size() + 1).section(u'/', 0, 0);
    if (!TemporaryFolders::isOurName(name))
        return {};
    const QString folder = temporary + u'/' + name;
    const QFileInfo info(folder);
    // A folder of that form that the user made carries no marker: it is the user's.
    return info.isDir() && TemporaryFolders::isMarked(folder, info.ownerId()) ? folder : QString();
}

// The download's folder (the recorded path is the folder, or the downloaded file inside it).
QString downloadFolder()
{
    const QString recorded = TempFileHelper::TempFilePath();
    if (recorded.trimmed().isEmpty())
        return {};
    const QFileInfo info(recorded);
    return info.isDir() ? info.absoluteFilePath() : info.absolutePath();
}

QString text(const char* key)
{
    return TranslationManager::GetTranslation(QString::fromLatin1(key));
}

} // namespace

TemporaryCopies::Kind TemporaryCopies::kindOf(const QString& path)
{
    if (path.trimmed().isEmpty())
        return Kind::None;
    const QString file = cleanAbsolute(path);
    const QString folder = programFolderOf(file);
    if (folder.isEmpty())
        return Kind::None;
    if (isWithin(folder, downloadFolder()))
        return Kind::Download;
    return Kind::ArchiveEntry;
}

QString TemporaryCopies::refusal(const QString& path)
{
    switch (kindOf(path)) {
    case Kind::None:
        return {};
    case Kind::ArchiveEntry:
        return text("PictureInArchive");
    case Kind::Download:
        return text("PictureIsDownload");
    }
    return {};
}

QString TemporaryCopies::temporaryTargetMessage(const QString& target)
{
    return text("SaveTargetIsTemporary").arg(QFileInfo(target).fileName());
}

QString TemporaryCopies::lastingPlaceFor(const QString& path)
{
    const Kind kind = kindOf(path);
    if (kind == Kind::None)
        return path;
    const QString name = QFileInfo(path).fileName();
    const QString archive = ArchiveExtraction::ArchivePath();
    // ArchivePath names a single archive, so the place beside it is offered only for a picture
    // inside TempFolderPath. A picture from another extraction folder falls through to the home
    // folder.
    if (kind == Kind::ArchiveEntry && !archive.isEmpty()
        && isWithin(cleanAbsolute(path), ArchiveExtraction::TempFolderPath()))
        return QFileInfo(archive).absolutePath() + u'/' + name;
    return QDir::homePath() + u'/' + name;
}

} // namespace mervane::core
