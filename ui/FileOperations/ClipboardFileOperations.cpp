/*
 * Puts a file on the clipboard, duplicates it, or opens a list of pasted files. The coroutines
 * take their paths by value, so they own them across suspensions, and a view model needed after a
 * wait is held through a QPointer, since it may be destroyed meanwhile. Clipboard writes are built
 * by ClipboardPayload and placed by ClipboardService, while listing and showing go through
 * NavigationManager. A failed duplicate or a missing file ends in a tooltip.
 */
#include "ui/FileOperations/ClipboardFileOperations.h"

#include "core/FileHandling/FileHelper.h"
#include "core/Infrastructure/Async.h"
#include "ui/CustomControls/AnimationsHelper.h"
#include "ui/FileOperations/ClipboardPayload.h"
#include "ui/FileOperations/ClipboardService.h"
#include "ui/Navigation/ImageIterator.h"
#include "ui/Navigation/ImageLoader.h"
#include "ui/Navigation/InstanceHandOff.h"
#include "ui/Navigation/NavigationManager.h"
#include "ui/ViewModels/InterfaceState/ServiceCalls.h"
#include "ui/ViewModels/InterfaceState/TemporaryCopyRefusal.h"
#include "ui/ViewModels/InterfaceState/TooltipHelper.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/MainWindowViewModel.h"
#include "ui/ViewModels/OrvixerModel.h"

#include <QClipboard>
#include <QFileInfo>
#include <QMimeData>
#include <QPointer>

namespace mervane::ui {

namespace {

// Pauses an iterator's folder watcher for its own life (the iterator may be gone by then).
class WatcherPause
{
public:
    // A null iterator makes the whole object do nothing, which lets a caller pause conditionally
    // without a second code path.
    explicit WatcherPause(const std::shared_ptr<ImageIterator>& iterator)
        : m_iterator(iterator)
    {
        if (iterator)
            iterator->pauseWatcher();
    }
    ~WatcherPause()
    {
        if (const std::shared_ptr<ImageIterator> iterator = m_iterator.lock())
            iterator->resumeWatcher();
    }
    // A copy would resume the watcher twice for one pause.
    WatcherPause(const WatcherPause&) = delete;
    WatcherPause& operator=(const WatcherPause&) = delete;

private:
    std::weak_ptr<ImageIterator> m_iterator;
};

QCoro::Task<void> playCopyFeedback()
{
    if (AnimationsHelper* animations = AnimationsHelper::instance()) {
        QCoro::Task<> playing = animations->CopyAnimation();
        co_await std::move(playing);
    }
}

} // namespace

QCoro::Task<void> ClipboardFileOperations::CopyFileToClipboard(QString path)
{
    QClipboard* clipboard = ClipboardService::GetClipboard();
    if (path.trimmed().isEmpty() || !clipboard)
        co_return;
    // A QCoro task starts running at the call, so the animation is under way while the clipboard
    // is written, and the last line only waits for its end. It plays for a missing file too.
    QCoro::Task<void> feedback = playCopyFeedback();
    if (QFileInfo::exists(path))
        ClipboardService::setContent(ClipboardPayload::forFiles({ path }, false));
    else
        clipboard->clear(QClipboard::Clipboard);
    co_await std::move(feedback);
}

QCoro::Task<bool> ClipboardFileOperations::CutFile(QString path, MainViewModel* vm)
{
    // A file manager would move the program's temporary copy; the archive keeps the picture.
    if (path.trimmed().isEmpty() || TemporaryCopyRefusal::refuses(vm, path))
        co_return false;
    // The file is checked inside the operation, so a missing one counts as nothing placed: no
    // animation, a false result, and the clipboard keeps what it had, where a copy would clear it.
    QCoro::Task<bool> cutting = ClipboardService::ExecuteClipboardOperation([path] {
        return QFileInfo::exists(path) && ClipboardService::setContent(ClipboardPayload::forFiles({ path }, true));
    });
    co_return co_await std::move(cutting);
}

QCoro::Task<void> ClipboardFileOperations::Duplicate(QString path, MainViewModel* vm)
{
    // A copy beside a temporary copy would go with it.
    if (!vm || path.trimmed().isEmpty() || TemporaryCopyRefusal::refuses(vm, path))
        co_return;
    QPointer<MainViewModel> alive(vm);
    vm->MainWindow()->setIsLoadingIndicatorShown(true);
    // Decided before the first wait, because another picture may be on show by the time the copy
    // is done.
    const bool isShownFile = path == vm->Orvixer()->FileInfo().absoluteFilePath();
    bool failed = false;
    if (!isShownFile || NavigationManager::CanNavigate(vm)) {
        // The copy of the shown file joins the list below; the watcher does not add it once more.
        const WatcherPause pause(isShownFile ? NavigationManager::CurrentIterator() : nullptr);
        // The pause lasts to the end of this block, so it covers the copying, the listing and the
        // showing, and it also ends when an exception leaves the block.
        QCoro::Task<QString> copying = core::FileHelper::DuplicateAndReturnFileNameAsync(path);
        const QString copy = co_await std::move(copying);
        // Success needs both a name and a file really on disk under it.
        failed = copy.trimmed().isEmpty() || !QFileInfo::exists(copy);
        if (!failed && isShownFile && alive) {
            // The copy is listed before it is loaded, and the view model is tested again after
            // this wait.
            QCoro::Task<void> adding = NavigationManager::AddFile(QFileInfo(copy));
            co_await std::move(adding);
            if (alive) {
                // Started before the load and awaited after it, so the animation and the loading
                // overlap.
                QCoro::Task<void> feedback = playCopyFeedback();
                QCoro::Task<void> showing = NavigationManager::LoadPicFromFile(copy, alive, QFileInfo(copy));
                co_await std::move(showing);
                co_await std::move(feedback);
            }
        } else if (!failed) {
            QCoro::Task<void> feedback = playCopyFeedback();
            co_await std::move(feedback);
        }
    }
    // With the view model gone there is no indicator left to switch off and no window for a
    // message.
    if (!alive)
        co_return;
    if (failed)
        TooltipHelper::ShowTooltipMessage(alive, ServiceCalls::Text("UnexpectedError"), false);
    alive->MainWindow()->setIsLoadingIndicatorShown(false);
}

QCoro::Task<void> ClipboardFileOperations::ProcessStorageItems(QStringList paths, MainViewModel* vm)
{
    if (!vm || paths.isEmpty())
        co_return;
    QPointer<MainViewModel> alive(vm);
    // A file of the list is a file or nothing: never a text the string loader reads as a link.
    QCoro::Task<void> loading = NavigationManager::LoadPicFromPathAsync(paths.first(), vm);
    co_await std::move(loading);
    // With 25 paths, index 0 opens here, indexes 1 to 20 are taken for new windows and the last
    // four are dropped. A single path gives an empty list, and the rest of the method does
    // nothing.
    const QStringList further = paths.mid(1, MaxFurtherWindows);
    // Asking for a file can block on a slow or network drive, so the checks run on the pool, on a
    // captured copy of the list.
    QCoro::Task<QStringList> finding = core::runOnPool({}, [further] {
        QStringList missing;
        for (const QString& path : further) {
            if (!QFileInfo::exists(path))
                missing.append(path);
        }
        return missing;
    });
    const QStringList missing = co_await std::move(finding);
    // A new window is given only a file that is there (it would read its argument as a text).
    for (const QString& path : further) {
        if (!missing.contains(path))
            InstanceHandOff::StartNewProcess(path);
    }
    // One message names the first missing file of the further ones, however many are missing. The
    // first path is not among those checked here.
    if (!missing.isEmpty() && alive)
        TooltipHelper::ShowTooltipMessage(alive, ImageLoader::missingFileMessage(missing.first()), false);
}

} // namespace mervane::ui
