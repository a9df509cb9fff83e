/*
 * Lists the current folder again after a change of sorting and swaps the result into the running
 * iterator, so the shown image stays while its position changes. The two public-style overloads
 * store a setting and then call the third, which does the work. Updates share one stop source, so
 * a newer one stops the one before. After the worker returns, the result is used only if the same
 * iterator is still in force.
 */
#include "ui/Navigation/FileListManager.h"

#include "core/FileHandling/FileListOptions.h"
#include "core/Infrastructure/Async.h"
#include "core/Navigation/FilePaths.h"
#include "core/Platform/IPlatformSpecificService.h"
#include "ui/Navigation/ImageIterator.h"
#include "ui/Navigation/NavigationLog.h"
#include "ui/Navigation/NavigationManager.h"
#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/Services/IGalleryService.h"
#include "ui/ViewModels/Services/IImageDisplayService.h"

#include <optional>

namespace mervane::ui {
namespace {

// Created on first use and shared by the whole process; empty until the first update.
std::optional<std::stop_source>& updateCancellation()
{
    static std::optional<std::stop_source> source;
    return source;
}

} // namespace

QCoro::Task<void> FileListManager::UpdateFileList(
    core::IPlatformSpecificService* platform, MainViewModel* vm, core::SortFilesBy sortBy)
{
    // Stored even when there is nothing to navigate, so the choice is kept although no list is
    // made again.
    settings::live().setSortPreference(static_cast<int>(sortBy));
    if (NavigationManager::CanNavigate(vm)) {
        auto updateFileListTask = UpdateFileList(platform, vm);
        co_await std::move(updateFileListTask);
    }
}

QCoro::Task<void> FileListManager::UpdateFileList(
    core::IPlatformSpecificService* platform, MainViewModel* vm, bool ascending)
{
    settings::live().setAscending(ascending);
    if (NavigationManager::CanNavigate(vm)) {
        auto updateFileListTask = UpdateFileList(platform, vm);
        co_await std::move(updateFileListTask);
    }
}

QCoro::Task<void> FileListManager::UpdateFileList(core::IPlatformSpecificService* platform, MainViewModel* vm)
{
    // Held across the wait, both to keep the iterator alive and to compare it with the one in
    // force afterwards.
    const std::shared_ptr<ImageIterator> iterator = NavigationManager::CurrentIterator();
    if (!platform || !vm || !iterator)
        co_return;
    // The old source is stopped before it is replaced; after the assignment it could no longer be
    // reached from here.
    if (updateCancellation())
        updateCancellation()->request_stop();
    updateCancellation() = std::stop_source();
    const std::stop_token stop = updateCancellation()->get_token();
    QPointer<MainViewModel> alive(vm);

    // The list is made again the way it was made, in the new order.
    const ImageIterator::ListSource source = iterator->Source();
    // No sort order is passed along, so callers must store the new setting before they get here.
    const core::FileListOptions options = ImageIterator::ListOptionsFor(source);
    QList<QFileInfo> list;
    try {
        auto runOnPoolTask = core::runOnPool(
            stop, [platform, source, options] { return platform->GetFiles(QFileInfo(source.Folder), options); });
        list = co_await std::move(runOnPoolTask);
    } catch (const std::exception& error) {
        // The old list and order stay in use after a failed listing.
        qCDebug(lcNavigation) << "sorting the list failed:" << error.what();
        co_return;
    }
    // Overtaken by a newer choice, or nothing listed: everything stays as it was.
    if (!alive || stop.stop_requested() || list.isEmpty() || NavigationManager::CurrentIterator() != iterator)
        co_return;
    // The path of the shown file goes along with the list, so the iterator can find its place in
    // the new order.
    iterator->ReplaceList(list, core::fullPathOf(alive->Orvixer()->FileInfo()));
    // A negative index means no current position; the view model then keeps its earlier numbers.
    if (iterator->CurrentIndex() >= 0) {
        alive->Orvixer()->setIndex(iterator->CurrentIndex());
        alive->Orvixer()->setGetIndex(iterator->GetNonZeroIndex());
    }
    if (IImageDisplayService* display = alive->imageDisplayService())
        display->SetTitle();
    // The tiles follow the new order.
    if (IGalleryService* gallery = alive->galleryService())
        (void)gallery->ReloadGalleryAsync(core::folderOf(core::fullPathOf(alive->Orvixer()->FileInfo())));
}

} // namespace mervane::ui
