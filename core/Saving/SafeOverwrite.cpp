#include "core/Saving/SafeOverwrite.h"

#include "core/FileHandling/ReplaceFile.h"
#include "core/FileHandling/StagedFile.h"
#include "core/FileHandling/StagedFileRecords.h"
#include "core/FileHandling/TemporaryFileName.h"
#include "core/FileHandling/WriteFailure.h"
#include "core/Saving/FileSnapshot.h"
#include "core/Saving/ImageReadBack.h"
#include "core/Saving/SaveLogging.h"
#include "core/Saving/SaveTargetDecision.h"

#include <QFile>
#include <QFileInfo>

#include <mutex>

namespace mervane::core {
namespace {

std::mutex hooksMutex;
SafeOverwrite::TestHooks hooks;

SafeOverwrite::TestHooks currentHooks()
{
    std::lock_guard lock(hooksMutex);
    return hooks;
}

// The extension with its dot, as the last suffix of the file name ("" when there is none, and for a
// name that ends in a dot).
QString extensionOf(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    return dot < 0 || dot == fileName.size() - 1 ? QString() : fileName.mid(dot);
}

} // namespace

void SafeOverwrite::setTestHooks(TestHooks testHooks)
{
    std::lock_guard lock(hooksMutex);
    hooks = std::move(testHooks);
}

QString SafeOverwrite::temporaryPathFor(const QString& absoluteDestination)
{
    return TemporaryFileName::pathFor(absoluteDestination);
}

bool SafeOverwrite::write(const QString& destination, const Encoder& encode, std::stop_token token)
{
    return writeChecked(destination, encode, Check::Decodes, token);
}

bool SafeOverwrite::writeDocument(const QString& destination, const Encoder& encode, std::stop_token token)
{
    return writeChecked(destination, encode, Check::SameBytes, token);
}

bool SafeOverwrite::writeChecked(const QString& destination, const Encoder& encode, Check check, std::stop_token token)
{
    // Why this write fails, if it does, is what the caller reads afterwards (WriteFailure::last).
    WriteFailure::clear();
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
    if (snapshot && !snapshot->IsRegularFile) {
        // A device, FIFO, socket or folder is never replaced by an image.
        qCWarning(lcSave) << "refusing to replace" << target << ": it is no regular file";
        return false;
    }
    // A file or folder the user marked read-only is kept as it is, whoever runs the program.
    if ((snapshot && SaveTargetDecision::isReadOnly(target))
        || SaveTargetDecision::isReadOnly(folder.absoluteFilePath())) {
        qCWarning(lcSave) << "refusing to replace" << target << ": it or its folder is read-only";
        return false;
    }
    if (token.stop_requested())
        return false;

    const QString extension = extensionOf(QFileInfo(target).fileName());
    std::optional<QByteArray> bytes = encode(extension);
    if (!bytes || bytes->isEmpty() || token.stop_requested())
        return false;

    // What killed saves left beside the destination goes first.
    StagedFileRecords::removeLeftoversBefore(target);
    bool committed = false;
    {
        // Without a name until it takes its place, where the file system allows: a save that dies
        // leaves nothing behind.
        StagedFile staged(target);
        const bool stored = staged.write(*bytes);
        // A picture's read-back holds the file's bytes next; a document's is compared with them.
        if (check == Check::Decodes)
            bytes.reset();
        if (stored) {
            const TestHooks testHooks = currentHooks();
            if (testHooks.afterWrite)
                testHooks.afterWrite(staged.path());
            const std::optional<QByteArray> written = staged.readBack();
            const bool sound = written
                && (check == Check::Decodes ? ImageReadBack::decodesToNonEmptyImage(*written, extension)
                                            : *written == *bytes);
            if (sound && !token.stop_requested()) {
                if (testHooks.beforeCommitCheck)
                    testHooks.beforeCommitCheck(target);
                // The check sits right before the commit; what remains is the gap of one system call.
                if (FileSnapshot::StillMatches(target, snapshot))
                    committed = snapshot ? staged.replaceExisting() : staged.moveToNewName();
                else
                    qCDebug(lcSave) << target << "changed since the save began; not overwritten";
            } else {
                qCDebug(lcSave) << "the written file does not read back; not committed";
            }
        }
    }
    if (committed) {
        ReplaceFile::syncFolderOf(target);
        WriteFailure::clear();
    }
    return committed;
}

} // namespace mervane::core
