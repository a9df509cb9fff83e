/*
 * Names, recognises and deletes wallpaper copies, all by one folder list and one name pattern.
 * newCopyPath only builds a path and leaves the writing to its caller. isCopy and removeAllBut ask
 * for the folders without making them, and both demand the right folder and the right name, which
 * keeps other files from being deleted.
 */
#include "core/FileHandling/WallpaperCopies.h"

#include "core/FileHandling/PrivateDataFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUuid>

namespace mervane::core {

namespace {

// The folders copies are made in, in order of preference; each made when missing.
QStringList wallpaperFolders(bool make)
{
    QStringList folders;
    // Both branches must name the same folder, or copies made through the first would not be found
    // by the lookups using the second.
    const QString data = make
        ? PrivateDataFolder::path(QStringLiteral("wallpaper"))
        : QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Mervane/wallpaper");
    if (!data.isEmpty())
        folders.append(QDir::cleanPath(data));
    // The runtime folder is the user's alone by its rules, but cleared at log-out: only a fallback.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty()) {
        const QString folder = QDir::cleanPath(runtime + QStringLiteral("/mervane-wallpaper"));
        // A lookup lists the folder whether or not it exists; a caller about to write gets it only
        // when it is there or could be made.
        if (!make || QFileInfo(folder).isDir()
            || QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            folders.append(folder);
    }
    return folders;
}

bool isCopyName(const QString& name)
{
    // Has to fit the names newCopyPath builds: QUuid::Id128 gives 32 lower-case digits without
    // braces or hyphens.
    static const QRegularExpression form(QStringLiteral("^wallpaper-[0-9a-f]{32}\\.png$"));
    return form.match(name).hasMatch();
}

} // namespace

QString WallpaperCopies::newCopyPath()
{
    for (const QString& folder : wallpaperFolders(true)) {
        if (QFileInfo(folder).isDir())
            return folder + QStringLiteral("/wallpaper-")
                + QString::fromLatin1(QUuid::createUuid().toByteArray(QUuid::Id128)) + QStringLiteral(".png");
    }
    return QString();
}

bool WallpaperCopies::isCopy(const QString& path)
{
    const QFileInfo info(path);
    return isCopyName(info.fileName()) && wallpaperFolders(false).contains(QDir::cleanPath(info.absolutePath()));
}

int WallpaperCopies::removeAllBut(const QString& keep)
{
    // Cleaned and absolute, so that it can be compared as text with the entries' paths. For an
    // empty keep it stays empty and matches no entry.
    const QString kept = keep.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(keep).absoluteFilePath());
    int removed = 0;
    for (const QString& folder : wallpaperFolders(false)) {
        const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
        for (const QFileInfo& entry : entries) {
            if (entry.isSymLink() || !isCopyName(entry.fileName()) || entry.absoluteFilePath() == kept)
                continue;
            if (QFile::remove(entry.absoluteFilePath()))
                ++removed;
        }
    }
    return removed;
}

} // namespace mervane::core
