#include "core/Config/JsonFileHelper.h"

#include "core/Config/ConfigLog.h"
#include "core/FileHandling/RegularFile.h"
#include "core/FileHandling/ReplaceFile.h"
#include "core/FileHandling/StagedFile.h"
#include "core/FileHandling/TemporaryFileName.h"
#include "core/Infrastructure/Async.h"
#include "core/Infrastructure/InputLimits.h"

#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

namespace mervane::core {

namespace {

// Tells a refusal by the system apart from other failures, after an opening failed.
JsonWriteResult classifyOpenFailure(const QString& path)
{
    const QFileInfo target(path);
    const QFileInfo folder(target.absolutePath());
    if (!folder.isDir())
        return JsonWriteResult::Failed;
    if (!folder.isWritable() || (target.exists() && !target.isWritable()))
        return JsonWriteResult::AccessDenied;
    return JsonWriteResult::Failed;
}

} // namespace

JsonWriteResult JsonFileHelper::writeJsonText(const QString& path, const std::optional<QByteArray>& text)
{
    if (!text || path.isEmpty())
        return JsonWriteResult::Failed;

    // Only a regular file is ever replaced; a link is written through only to a regular file in a
    // folder that may be written. A device or FIFO in its place (or at the end of a link) stays.
    const std::optional<QString> resolved = RegularFile::writeTarget(path);
    if (!resolved) {
        qCWarning(lcConfig) << "not saving" << path << ": it is no regular file (or a link to none)";
        return JsonWriteResult::Failed;
    }
    const QString target = *resolved;

    // Writing through a temporary file would replace a read-only file; the system would refuse an
    // in-place write, so refuse it here as well.
    const QFileInfo info(target);
    const bool exists = info.exists();
    if (exists && !info.isWritable())
        return JsonWriteResult::AccessDenied;
    if (!QFileInfo(info.absolutePath()).isDir())
        return JsonWriteResult::Failed;

    // What an earlier save that was killed half-way left behind.
    TemporaryFileName::removeStale(target, InputLimits::StaleTemporaryMinAge);

    // Written as every save is (StagedFile): without a name until it takes its place, so that a run
    // ended in the middle leaves nothing, else under a temporary name the next start removes.
    bool committed = false;
    {
        StagedFile staged(target);
        committed = staged.write(*text) && (exists ? staged.replaceExisting() : staged.moveToNewName());
    }
    if (!committed) {
        qCDebug(lcConfig) << "cannot write" << target;
        return classifyOpenFailure(target);
    }
    ReplaceFile::syncFolderOf(target);
    return JsonWriteResult::Written;
}

QCoro::Task<JsonWriteResult> JsonFileHelper::writeJsonTextAsync(const QString& path, std::optional<QByteArray> text)
{
    // The future is a named variable: GCC 12 destroys temporaries of a co_await expression twice.
    QFuture<JsonWriteResult> future
        = QtConcurrent::run([path, text = std::move(text)] { return JsonFileHelper::writeJsonText(path, text); });
    auto futureDone = core::awaitFuture(std::move(future));
    co_return co_await std::move(futureDone);
}

} // namespace mervane::core
