#include "core/FileHandling/ReplaceFile.h"

#include "core/FileHandling/FileSync.h"
#include "core/FileHandling/FilesLog.h"
#include "core/FileHandling/NewNameOperations.h"
#include "core/FileHandling/WriteFailure.h"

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
    if (!created) {
        WriteFailure::noteLastSystemError();
        return false;
    }
    const bool written = file.write(bytes) == bytes.size() && FileSync::syncFile(file);
    if (!written)
        WriteFailure::noteFile(file);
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
    if (error) {
        WriteFailure::note(error);
        qCDebug(lcFiles) << "replacing" << destination << "failed:" << error.message().c_str();
    }
    return !error;
}

bool ReplaceFile::moveToNewName(const QString& source, const QString& destination)
{
    // A hard link fails atomically when the name exists.
    std::error_code error = NewNameOperations::link(source, destination);
    if (!error) {
        std::filesystem::remove(nativePath(source), error);
        return true;
    }
    if (error == std::errc::file_exists || !NewNameOperations::isUnsupported(error))
        return refused(destination, error);
    // No hard links (FAT, exFAT): a rename that refuses an existing name, as atomic.
    error = NewNameOperations::renameNoReplace(source, destination);
    if (!error)
        return true;
    if (error == std::errc::file_exists || !NewNameOperations::isUnsupported(error))
        return refused(destination, error);
    return renameOverReservedName(source, destination);
}

bool ReplaceFile::refused(const QString& destination, const std::error_code& error)
{
    WriteFailure::note(error);
    qCDebug(lcFiles) << "moving to the new name" << destination << "failed:" << error.message().c_str();
    return false;
}

bool ReplaceFile::renameOverReservedName(const QString& source, const QString& destination)
{
    // Neither (exFAT through FUSE): the name is taken first by creating it exclusively, which fails
    // when a file or link has it, and the file is then renamed over its own empty placeholder. What
    // another program makes under that name from then on meets the placeholder, never a free name.
    QFile placeholder(destination);
    if (!placeholder.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        WriteFailure::noteLastSystemError();
        qCDebug(lcFiles) << "cannot take the new name" << destination << ":" << placeholder.errorString();
        return false;
    }
    placeholder.close();
    std::error_code error;
    // Still the empty placeholder (nothing was written into it, nothing renamed over it): only that is
    // replaced.
    const auto status = std::filesystem::symlink_status(nativePath(destination), error);
    const bool ours = !error && std::filesystem::is_regular_file(status)
        && std::filesystem::file_size(nativePath(destination), error) == 0 && !error;
    if (!ours) {
        qCDebug(lcFiles) << destination << "was changed by another program while it was taken; not replaced";
        return false;
    }
    std::filesystem::rename(nativePath(source), nativePath(destination), error);
    if (!error)
        return true;
    WriteFailure::note(error);
    qCDebug(lcFiles) << "moving to the new name" << destination << "failed:" << error.message().c_str();
    std::error_code ignored;
    if (std::filesystem::file_size(nativePath(destination), ignored) == 0 && !ignored)
        std::filesystem::remove(nativePath(destination), ignored);
    return false;
}

void ReplaceFile::syncFolderOf(const QString& path)
{
    // The rename has happened: a failure here is logged and cannot be undone.
    FileSync::syncFolderOf(path);
}

} // namespace mervane::core
