#include "core-linux/FreedesktopTrash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QStorageInfo>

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

} // namespace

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
