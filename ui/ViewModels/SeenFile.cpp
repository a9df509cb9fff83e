/*
 * Guards the file on show against changes made by others, by comparing it with the snapshot the
 * main view model's Orvixer holds for its path. snapshotAsync supplies the state to compare with,
 * checkAsync tests it and reports a mismatch, and followOwnChangeAsync renews the record after the
 * program's own write. File access in the coroutines runs on the thread pool.
 */
#include "ui/ViewModels/SeenFile.h"

#include "core/Annotation/AnnotationTexts.h"
#include "core/Infrastructure/Async.h"
#include "core/Localization/FixedTexts.h"
#include "ui/ViewModels/InterfaceState/TooltipHelper.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/OrvixerModel.h"

#include <QPointer>

namespace mervane::ui {

QCoro::Task<std::optional<core::FileSnapshot>> SeenFile::snapshotAsync(MainViewModel* vm, QString path)
{
    if (vm) {
        if (std::optional<core::FileSnapshot> seen = vm->Orvixer()->seenSnapshotOf(path))
            co_return seen;
    }
    QCoro::Task<std::optional<core::FileSnapshot>> taking
        = core::runOnPool({}, [path] { return core::FileSnapshot::TryCreate(path); });
    co_return co_await std::move(taking);
}

bool SeenFile::stillSeen(const QString& path, const std::optional<core::FileSnapshot>& seen)
{
    return core::FileSnapshot::StillMatches(path, seen);
}

QCoro::Task<bool> SeenFile::checkAsync(MainViewModel* vm, QString path)
{
    // With no view model or no record there is nothing to compare, so the answer is true.
    const std::optional<core::FileSnapshot> seen = vm ? vm->Orvixer()->seenSnapshotOf(path) : std::nullopt;
    if (!seen)
        co_return true;
    const QPointer<MainViewModel> alive(vm);
    QCoro::Task<bool> checking = core::runOnPool({}, [path, seen] { return stillSeen(path, seen); });
    const bool same = co_await std::move(checking);
    // The window may have closed during the check; the message is then skipped, but the caller
    // still gets the answer.
    if (!same && alive)
        TooltipHelper::ShowTooltipMessage(alive, changedMessage(), false);
    co_return same;
}

QCoro::Task<void> SeenFile::followOwnChangeAsync(
    MainViewModel* vm, QString path, std::optional<core::FileSnapshot> seen)
{
    if (!vm || !seen)
        co_return;
    const QPointer<MainViewModel> alive(vm);
    QCoro::Task<std::optional<core::FileSnapshot>> taking
        = core::runOnPool({}, [path] { return core::FileSnapshot::TryCreate(path); });
    const std::optional<core::FileSnapshot> now = co_await std::move(taking);
    // The record is replaced only if it still equals the state the caller started from, so one set
    // during the wait is not overwritten. If no new snapshot could be taken, the old record stays.
    if (alive && now && alive->Orvixer()->seenSnapshotOf(path) == seen)
        alive->Orvixer()->setSeenFile(path, now);
}

QString SeenFile::changedMessage()
{
    return core::FixedTexts::pick("The file was changed or removed after it was shown; it was left as it is.",
        "文件在显示之后已被修改或删除；文件保持不变。");
}

QString SeenFile::editorChangedMessage()
{
    // Read once, so both halves of the message are in the same language.
    const bool chinese = core::FixedTexts::chinese();
    return core::AnnotationTexts::text(QStringLiteral("SaveFailed"), chinese)
        + core::AnnotationTexts::text(QStringLiteral("SourceChanged"), chinese);
}

} // namespace mervane::ui
