#include "core/Saving/SafeOverwrite.h"

#include "core/Saving/FileSnapshot.h"
#include "core/Saving/ImageReadBack.h"
#include "core/Saving/SaveLogging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <filesystem>
#include <mutex>
#include <system_error>

namespace mervane::core {
namespace {

std::mutex hooksMutex;
SafeOverwrite::TestHooks hooks;

SafeOverwrite::TestHooks currentHooks()
{
    std::lock_guard lock(hooksMutex);
    return hooks;
}

std::filesystem::path nativePath(const QString& path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// The extension with its dot, as the last suffix of the file name ("" when there is none, and for a
// name that ends in a dot).
QString extensionOf(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    return dot < 0 || dot == fileName.size() - 1 ? QString() : fileName.mid(dot);
}

QString nameWithoutExtension(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    return dot < 0 ? fileName : fileName.left(dot);
}

bool writeExclusively(const QString& path, const QByteArray& bytes, bool& created)
{
    QFile file(path);
    // NewOnly: O_CREAT | O_EXCL, so neither an existing file nor a planted link is followed.
    created = file.open(QIODevice::WriteOnly | QIODevice::NewOnly);
    if (!created)
        return false;
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    return written && file.error() == QFileDevice::NoError;
}

// Replaces an existing destination in one step; the new file keeps the old one's permission bits.
bool replaceExisting(const QString& temporary, const QString& destination)
{
    std::error_code error;
    const auto permissions = std::filesystem::status(nativePath(destination), error).permissions();
    if (!error)
        std::filesystem::permissions(nativePath(temporary), permissions, std::filesystem::perm_options::replace,
            error); // metadata that cannot be carried over is not a failure
    error.clear();
    std::filesystem::rename(nativePath(temporary), nativePath(destination), error);
    if (error)
        qCDebug(lcSave) << "replacing" << destination << "failed:" << error.message().c_str();
    return !error;
}

// Moves a file to a name that must still be free: a hard link fails atomically when the name exists.
bool moveToNewName(const QString& temporary, const QString& destination)
{
    std::error_code error;
    std::filesystem::create_hard_link(nativePath(temporary), nativePath(destination), error);
    if (!error) {
        std::filesystem::remove(nativePath(temporary), error);
        return true;
    }
    if (error == std::errc::file_exists)
        return false;
    // File systems without hard links: the smallest gap available is a check right before a rename.
    error.clear();
    if (std::filesystem::exists(std::filesystem::symlink_status(nativePath(destination), error)) || error)
        return false;
    std::filesystem::rename(nativePath(temporary), nativePath(destination), error);
    return !error;
}

} // namespace

void SafeOverwrite::setTestHooks(TestHooks testHooks)
{
    std::lock_guard lock(hooksMutex);
    hooks = std::move(testHooks);
}

QString SafeOverwrite::temporaryPathFor(const QString& absoluteDestination)
{
    const QFileInfo destination(absoluteDestination);
    const QString name = destination.fileName();
    return destination.absolutePath() + QLatin1String("/.") + nameWithoutExtension(name) + QLatin1String(".mervane-")
        + QString::fromLatin1(QUuid::createUuid().toByteArray(QUuid::Id128)) + extensionOf(name);
}

bool SafeOverwrite::write(const QString& destination, const Encoder& encode, std::stop_token token)
{
    if (destination.trimmed().isEmpty())
        return false;
    const QString target = QFileInfo(destination).absoluteFilePath();
    const QFileInfo folder(QFileInfo(target).absolutePath());
    if (QFileInfo(target).fileName().isEmpty() || !folder.isDir())
        return false;

    const std::optional<FileSnapshot> snapshot = FileSnapshot::TryCreate(target);
    if (snapshot && snapshot->IsReparsePoint) {
        qCDebug(lcSave) << "refusing to write through the link" << target;
        return false;
    }
    if (token.stop_requested())
        return false;

    const QString extension = extensionOf(QFileInfo(target).fileName());
    const std::optional<QByteArray> bytes = encode(extension);
    if (!bytes || bytes->isEmpty() || token.stop_requested())
        return false;

    const QString temporary = temporaryPathFor(target);
    bool committed = false;
    bool created = false;
    if (writeExclusively(temporary, *bytes, created)) {
        const TestHooks testHooks = currentHooks();
        if (testHooks.afterWrite)
            testHooks.afterWrite(temporary);
        if (ImageReadBack::decodesToNonEmptyImage(temporary) && !token.stop_requested()) {
            if (testHooks.beforeCommitCheck)
                testHooks.beforeCommitCheck(target);
            // The check sits right before the commit; what remains is the gap of one system call.
            if (FileSnapshot::StillMatches(target, snapshot))
                committed = snapshot ? replaceExisting(temporary, target) : moveToNewName(temporary, target);
            else
                qCDebug(lcSave) << target << "changed since the save began; not overwritten";
        } else {
            qCDebug(lcSave) << "the written file does not decode; not committed";
        }
    }
    if (!committed && created)
        QFile::remove(temporary); // a failure to delete is ignored
    return committed;
}

} // namespace mervane::core
