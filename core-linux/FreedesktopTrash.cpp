#include "core-linux/FreedesktopTrash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QStorageInfo>

#include <sys/stat.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcTrash, "mervane.trash", QtWarningMsg)

namespace mervane::platform {

namespace {

// Something at path, a dangling link included.
bool present(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// The folders that Qt makes in the working folder when it finds no trash folder.
struct FallbackFolders
{
    bool files = false;
    bool info = false;

    static FallbackFolders seen()
    {
        const QDir here = QDir::current();
        return { here.exists(QStringLiteral("files")), here.exists(QStringLiteral("info")) };
    }

    // Removes those that were not there before, while they are empty (rmdir removes no content).
    void removeNewOnes() const
    {
        QDir here = QDir::current();
        if (!files)
            here.rmdir(QStringLiteral("files"));
        if (!info)
            here.rmdir(QStringLiteral("info"));
    }
};

// The trash folder that holds the file at pathInTrash ("<trash>/files/<name>"), when it is one of
// the trusted ones; empty otherwise.
QString trustedTrashOf(const QString& pathInTrash, const QStringList& trusted)
{
    const QFileInfo landed(pathInTrash);
    const QFileInfo filesFolder(landed.absolutePath());
    if (filesFolder.fileName() != QLatin1String("files"))
        return QString();
    const QString trash = QFileInfo(filesFolder.absolutePath()).canonicalFilePath();
    if (trash.isEmpty())
        return QString();
    for (const QString& folder : trusted) {
        if (QFileInfo(folder).canonicalFilePath() == trash)
            return trash;
    }
    return QString();
}

// Puts a file that Qt moved somewhere else than a trash folder back where it was.
void undoMove(const QString& original, const QString& pathInTrash)
{
    const QFileInfo landed(pathInTrash);
    const QString trashRoot = QFileInfo(landed.absolutePath()).absolutePath();
    if (!QFile::rename(landed.absoluteFilePath(), original)) {
        qCWarning(lcTrash) << "cannot move" << landed.absoluteFilePath() << "back to" << original;
        return;
    }
    QFile::remove(trashRoot + QStringLiteral("/info/") + landed.fileName() + QStringLiteral(".trashinfo"));
}

constexpr QFile::Permissions userOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

// Makes the folder (for the user alone) unless it is there; true when it is a folder afterwards.
bool makeFolder(const QString& path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return true;
    if (info.exists() || info.isSymLink())
        return false;
    return QDir().mkdir(path, userOnly) || QFileInfo(path).isDir();
}

// A folder and the parents it lacks below an existing one, each made for the user alone (the data
// folder's rules: missing folders are made with mode 0700).
bool makeFolderPath(const QString& path)
{
    const QString clean = QDir::cleanPath(path);
    if (QFileInfo(clean).isDir())
        return true;
    const QString parent = QFileInfo(clean).absolutePath();
    if (parent == clean || !makeFolderPath(parent))
        return false;
    return makeFolder(clean);
}

// A trash folder ready for a move: itself and its "files" and "info" folders.
bool readyTrash(const QString& trash)
{
    return makeFolder(trash) && makeFolder(trash + QStringLiteral("/files"))
        && makeFolder(trash + QStringLiteral("/info"));
}

// $topdir/.Trash: an administrator's shared folder, usable only when it is a real folder with the
// sticky bit.
bool usableSharedTrash(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isDir() || info.isSymLink())
        return false;
    struct stat status
    { };
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && (status.st_mode & S_ISVTX);
}

} // namespace

QString FreedesktopTrash::prepareTrashFor(const QString& path)
{
    const QStorageInfo device(QFileInfo(path).absolutePath());
    const QStorageInfo home(QDir::homePath());
    // A file on another device than the home goes to that device's own trash when it has one.
    if (device.isValid() && home.isValid() && device != home) {
        QString top = device.rootPath();
        if (top.endsWith(u'/'))
            top.chop(1);
        const QString user = QString::number(::getuid());
        if (usableSharedTrash(top + QStringLiteral("/.Trash")) && readyTrash(top + QStringLiteral("/.Trash/") + user))
            return top + QStringLiteral("/.Trash/") + user;
        if (readyTrash(top + QStringLiteral("/.Trash-") + user))
            return top + QStringLiteral("/.Trash-") + user;
    }
    // The user's trash, with the data folder it lives in when the home has none yet.
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dataHome.isEmpty() || !makeFolderPath(dataHome))
        return QString();
    const QString trash = dataHome + QStringLiteral("/Trash");
    return readyTrash(trash) ? trash : QString();
}

QStringList FreedesktopTrash::trashFoldersFor(const QString& path)
{
    QStringList folders;
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!dataHome.isEmpty())
        folders.append(dataHome + QStringLiteral("/Trash"));
    const QStorageInfo device(QFileInfo(path).absolutePath());
    if (device.isValid()) {
        QString top = device.rootPath();
        if (top.endsWith(u'/'))
            top.chop(1);
        const QString user = QString::number(::getuid());
        folders.append(top + QStringLiteral("/.Trash/") + user);
        folders.append(top + QStringLiteral("/.Trash-") + user);
    }
    return folders;
}

bool FreedesktopTrash::moveToTrash(const QString& path)
{
    if (path.isEmpty() || !present(path))
        return false;
    const QString original = QFileInfo(path).absoluteFilePath();
    // The folders are made first, as the trash rules ask: Qt does not make a missing data folder,
    // and without a trash it would move the file elsewhere and back, which the folder's watchers
    // see as a deletion. No trash: the file is not touched at all.
    if (prepareTrashFor(original).isEmpty()) {
        qCWarning(lcTrash) << "no trash folder for" << original << "- the file stays";
        return false;
    }
    const QStringList trusted = trashFoldersFor(original);
    const FallbackFolders before = FallbackFolders::seen();

    QString pathInTrash;
    const bool moved = QFile::moveToTrash(original, &pathInTrash);
    if (moved && !pathInTrash.isEmpty() && !trustedTrashOf(pathInTrash, trusted).isEmpty())
        return true;
    if (moved) {
        qCWarning(lcTrash) << "no trash folder for" << original << "- the file stays";
        undoMove(original, pathInTrash);
    }
    before.removeNewOnes();
    return false;
}

} // namespace mervane::platform
