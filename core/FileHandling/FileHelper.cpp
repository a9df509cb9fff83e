#include "core/FileHandling/FileHelper.h"

#include "core/FileHandling/FilesLog.h"
#include "core/FileHandling/RegularFile.h"
#include "core/Infrastructure/Async.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QtConcurrent/QtConcurrentRun>

#include <filesystem>
#include <system_error>

namespace mervane::core {

namespace {

QString folderPart(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0)
        return QString();
    if (slash == 0)
        return QStringLiteral("/");
    return path.left(slash);
}

bool isTakenName(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() || info.isSymLink();
}

std::filesystem::path toFsPath(const QString& path)
{
    return std::filesystem::path(path.toStdU16String());
}

// Replaces newPath by oldPath; across file systems the data is first copied beside the target,
// so the target is swapped in one rename.
bool moveReplacing(const QString& oldPath, const QString& newPath)
{
    std::error_code error;
    std::filesystem::rename(toFsPath(oldPath), toFsPath(newPath), error);
    if (!error)
        return true;
    if (error != std::errc::cross_device_link)
        return false;
    QTemporaryFile temp(folderPart(newPath) + QStringLiteral("/.mervane-move-XXXXXX"));
    temp.setAutoRemove(true);
    QFile source(oldPath);
    if (!temp.open() || !source.open(QIODevice::ReadOnly))
        return false;
    while (!source.atEnd()) {
        const QByteArray chunk = source.read(1 << 20);
        if (chunk.isEmpty() || temp.write(chunk) != chunk.size())
            return false;
    }
    temp.setPermissions(source.permissions());
    if (!temp.flush())
        return false;
    std::filesystem::rename(toFsPath(temp.fileName()), toFsPath(newPath), error);
    if (error)
        return false;
    temp.setAutoRemove(false);
    source.close();
    source.remove();
    return true;
}

} // namespace

bool FileHelper::RenameFile(const QString& oldPath, const QString& newPath, bool replaceExisting)
{
    if (oldPath.isEmpty() || newPath.isEmpty() || !QFileInfo(oldPath).isFile())
        return false;
    if (QFileInfo(oldPath).absoluteFilePath() == QFileInfo(newPath).absoluteFilePath())
        return true;
    const QString folder = folderPart(newPath);
    if (!folder.isEmpty() && !QDir().mkpath(folder))
        return false;
    if (replaceExisting)
        return moveReplacing(oldPath, newPath);
    // QFile::rename refuses an existing target (and moves across file systems by copying).
    QFile file(oldPath);
    const bool moved = file.rename(newPath);
    if (!moved)
        qCDebug(lcFiles) << "rename failed:" << oldPath << newPath << file.errorString();
    return moved;
}

QString FileHelper::GenerateUniqueFileName(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    const QString folder = path.left(slash + 1); // keeps the separator, empty without a folder
    const QString fileName = path.mid(slash + 1);
    const qsizetype dot = fileName.lastIndexOf(u'.');
    QString name = dot >= 0 ? fileName.left(dot) : fileName;
    const QString extension = (dot >= 0 && dot < fileName.size() - 1) ? fileName.mid(dot) : QString();

    qint64 counter = 1;
    const qsizetype open = name.lastIndexOf(u'(');
    if (open >= 0 && name.endsWith(u')')) {
        bool ok = false;
        const int number = name.mid(open + 1, name.size() - open - 2).trimmed().toInt(&ok);
        if (ok) {
            counter = qint64(number) + 1;
            qsizetype end = open;
            while (end > 0 && name.at(end - 1).isSpace())
                --end;
            name = name.left(end);
        }
    }

    for (;; ++counter) {
        const QString candidate = folder + name + u'(' + QString::number(counter) + u')' + extension;
        if (!isTakenName(candidate))
            return candidate;
    }
}

QString FileHelper::duplicateAndReturnFileName(const QString& path)
{
    // The source is read before the copy is created, so a missing source leaves nothing behind.
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray bytes = source.readAll();
    if (source.error() != QFileDevice::NoError)
        return QString();
    source.close();

    // Another writer may take a free name between the check and the creation: try the next one.
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString target = GenerateUniqueFileName(path);
        QFile copy(target);
        if (!copy.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (QFileInfo::exists(target))
                continue;
            return QString();
        }
        const bool written = copy.write(bytes) == bytes.size() && copy.flush();
        copy.close();
        if (!written || copy.error() != QFileDevice::NoError) {
            copy.remove();
            return QString();
        }
        return target;
    }
    return QString();
}

QCoro::Task<QString> FileHelper::DuplicateAndReturnFileNameAsync(const QString& path)
{
    // The future is a named variable: GCC 12 destroys temporaries of a co_await expression twice.
    QFuture<QString> future = QtConcurrent::run(&FileHelper::duplicateAndReturnFileName, path);
    auto futureDone = core::awaitFuture(std::move(future));
    co_return co_await std::move(futureDone);
}

bool FileHelper::IsPathWritable(const QString& path)
{
    if (path.isEmpty())
        return false;
    QFile file(path);
    // A missing file is created empty; a new file is never made through a link.
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        file.close();
        return true;
    }
    // Something is there: only a regular file (also at the end of a link) is opened, so a FIFO
    // cannot block the probe and a device is never opened for writing. Append keeps the file as
    // it is.
    if (!RegularFile::isRegular(path))
        return false;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    file.close();
    return true;
}

bool FileHelper::EnsureDirectoryExists(const QString& path)
{
    const QString folder = folderPart(path);
    if (folder.isEmpty())
        return true;
    return QDir().mkpath(folder);
}

} // namespace mervane::core
