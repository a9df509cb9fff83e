#include "core/FileHandling/ReplaceFile.h"

#include "core/FileHandling/FileSync.h"
#include "core/FileHandling/FilesLog.h"

#include <QFile>

#include <filesystem>
#include <system_error>

namespace mervane::core {

namespace {

std::filesystem::path nativePath(const QString& path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

} // namespace

bool ReplaceFile::writeNew(const QString& path, const QByteArray& bytes, bool& created)
{
    QFile file(path);
    // NewOnly: O_CREAT | O_EXCL, so neither an existing file nor a planted link is followed.
    created = file.open(QIODevice::WriteOnly | QIODevice::NewOnly);
    if (!created)
        return false;
    const bool written = file.write(bytes) == bytes.size() && FileSync::syncFile(file);
    file.close();
    return written && file.error() == QFileDevice::NoError;
}

bool ReplaceFile::replaceExisting(const QString& source, const QString& destination)
{
    std::error_code error;
    const auto permissions = std::filesystem::status(nativePath(destination), error).permissions();
    if (!error)
        std::filesystem::permissions(nativePath(source), permissions, std::filesystem::perm_options::replace, error);
    error.clear();
    std::filesystem::rename(nativePath(source), nativePath(destination), error);
    if (error)
        qCDebug(lcFiles) << "replacing" << destination << "failed:" << error.message().c_str();
    return !error;
}

bool ReplaceFile::moveToNewName(const QString& source, const QString& destination)
{
    // A hard link fails atomically when the name exists.
    std::error_code error;
    std::filesystem::create_hard_link(nativePath(source), nativePath(destination), error);
    if (!error) {
        std::filesystem::remove(nativePath(source), error);
        return true;
    }
    if (error == std::errc::file_exists)
        return false;
    // File systems without hard links: the smallest gap available is a check right before a rename.
    error.clear();
    if (std::filesystem::exists(std::filesystem::symlink_status(nativePath(destination), error)) || error)
        return false;
    std::filesystem::rename(nativePath(source), nativePath(destination), error);
    return !error;
}

void ReplaceFile::syncFolderOf(const QString& path)
{
    // The rename has happened: a failure here is logged and cannot be undone.
    FileSync::syncFolderOf(path);
}

} // namespace mervane::core
