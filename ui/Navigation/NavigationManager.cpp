/*
 * Steps through and loads pictures over one shared ImageIterator, which holds the open folder's
 * list and its preloaded pictures. A step passes CanNavigate, works out a target index and hands
 * it to ImageLoader or, for a TIFF, to the page navigator. Loads go to ImageLoader, while
 * LoadWithoutImageIterator shows a picture first and then puts a new iterator in the slot. Code
 * that goes on using the iterator across a wait holds its own shared pointer, because the slot can
 * be refilled meanwhile. Queries answer with an empty value or -1 when there is no iterator.
 */
#include "ui/Navigation/NavigationManager.h"
#include "ui/ImageViewing/TitleManager.h"

#include "core/FileHandling/TiffManager.h"
#include "core/Infrastructure/Async.h"
#include "core/Infrastructure/DialogState.h"
#include "core/Infrastructure/Dispatcher.h"
#include "core/Navigation/FilePaths.h"
#include "core/Navigation/IterationRules.h"
#include "core/Platform/IPlatformWindowService.h"
#include "ui/Navigation/ArchiveNavigator.h"
#include "ui/Navigation/DirectoryNavigator.h"
#include "ui/Navigation/ErrorHandling.h"
#include "ui/Navigation/INavigationHistory.h"
#include "ui/Navigation/ImageLoader.h"
#include "ui/Navigation/NavigationEnvironment.h"
#include "ui/Navigation/NavigationLog.h"
#include "ui/Navigation/QuickLoad.h"
#include "ui/Navigation/TiffPageNavigator.h"
#include "ui/Navigation/UpdateImage.h"
#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/InterfaceState/PreviewModeLogic.h"
#include "ui/ViewModels/InterfaceState/UIHelper.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/Services/ICropService.h"
#include "ui/ViewModels/Services/IGalleryService.h"
#include "ui/ViewModels/Services/IImageDisplayService.h"

#include <QPointer>

#include <optional>

namespace mervane::ui {
namespace {

// Shared by all the static methods below. No lock guards these fields, so readers and writers have
// to stay on one thread.
struct Slots
{
    std::shared_ptr<ImageIterator> iterator;
    // Set while the first iterator is being listed, so that a second request does not list again.
    bool creating = false;
    // Folder listings for a picture already on show that have not ended yet.
    int listings = 0;
};

Slots& slots()
{
    static Slots s;
    return s;
}

// Counts a listing while it runs; when it ends, however it ends, the gallery hears of it once the
// listing's caller has taken or dropped the list.
class ListingScope
{
public:
    explicit ListingScope(MainViewModel* vm)
        : m_vm(vm)
    {
        // A count and not a flag, because listings can overlap: with two running, IsListing stays
        // true until the second one ends.
        ++slots().listings;
    }
    ~ListingScope()
    {
        // Lowered before the call is posted, so that a gallery asking IsListing when it is told no
        // longer finds this listing counted.
        --slots().listings;
        core::Dispatcher::post(
            [vm = m_vm] {
                if (IGalleryService* gallery = vm ? vm->galleryService() : nullptr)
                    gallery->ListingEnded();
            },
            core::DispatcherPriority::Default);
    }
    // A copy would lower the count a second time for a single increase.
    ListingScope(const ListingScope&) = delete;
    ListingScope& operator=(const ListingScope&) = delete;

private:
    // The view model can be destroyed while the listing runs or before the posted call does. The
    // pointer is then null and no gallery is told.
    QPointer<MainViewModel> m_vm;
};

bool looping()
{
    return settings::ui().Looping;
}

core::NavigateTo direction(bool next)
{
    return next ? core::NavigateTo::Next : core::NavigateTo::Previous;
}

} // namespace

std::shared_ptr<ImageIterator> NavigationManager::CurrentIterator()
{
    return slots().iterator;
}

void NavigationManager::setCurrentIterator(std::shared_ptr<ImageIterator> iterator)
{
    // The slot is refilled before the old iterator is disposed, so code reached from Dispose
    // already finds the new one.
    std::shared_ptr<ImageIterator> previous = std::exchange(slots().iterator, std::move(iterator));
    // Setting the same iterator again must not dispose it. The previous one may have been disposed
    // already by DisposeImageIteratorAsync, so Dispose has to bear a second call.
    if (previous && previous != slots().iterator)
        previous->Dispose();
}

bool NavigationManager::IsListing()
{
    return slots().listings > 0;
}

QCoro::Task<std::shared_ptr<ImageIterator>> NavigationManager::ListFolderAsync(
    QFileInfo file, MainViewModel* vm, bool rememberStartFolder, std::stop_token stop)
{
    // Lives in the coroutine's frame, so the listing stays counted across the wait and is released
    // on an exception too.
    const ListingScope listing(vm);
    auto createAsyncTask = ImageIterator::CreateAsync(std::move(file), vm, rememberStartFolder, stop);
    co_return co_await std::move(createAsyncTask);
}

// Asks only whether there is a usable list and a shown picture that has a path. Unlike CanNavigate
// it ignores cropping, dialogs and the title bar, so it can be true while a step is refused.
bool NavigationManager::HasFolderList(MainViewModel* vm)
{
    const std::shared_ptr<ImageIterator>& iterator = slots().iterator;
    if (!iterator || iterator->IsDisposed() || iterator->Count() == 0 || !vm)
        return false;
    return !vm->Orvixer()->FileInfo().filePath().isEmpty();
}

// The gate in front of the steps. Besides a live, non-empty list it wants a picture with a path,
// and it refuses while the user is cropping, has a dialog open or is editing in the title bar.
bool NavigationManager::CanNavigate(MainViewModel* vm)
{
    const std::shared_ptr<ImageIterator>& iterator = slots().iterator;
    if (!iterator || iterator->IsDisposed() || iterator->Count() == 0)
        return false;
    if (vm && vm->cropService() && vm->cropService()->IsCropping())
        return false;
    if (core::DialogState::instance().IsDialogOpen())
        return false;
    // The crop test lets a null vm through, so it has to be stopped here, before the last line
    // dereferences it.
    if (!vm || !vm->MainWindow() || vm->MainWindow()->IsEditableTitlebarOpen())
        return false;
    return !vm->Orvixer()->FileInfo().filePath().isEmpty();
}

// Takes one step forward or back. It settles two indices, `current` for the picture being left and
// `target` for the one to show, and repairs both when the list has changed under the shown
// picture. Only then does it choose between the TIFF page navigator and the ordinary load.
QCoro::Task<void> NavigationManager::Navigate(bool next, MainViewModel* vm, std::stop_token token)
{
    if (!CanNavigate(vm))
        co_return;
    // The gallery pages itself while the full gallery is open; the image does not change.
    if (vm->Gallery()->IsFullGalleryOpen()) {
        if (IGalleryService* gallery = vm->galleryService()) {
            auto scrollGalleryTask = gallery->ScrollGallery(next);
            co_await std::move(scrollGalleryTask);
        }
        co_return;
    }
    // An own reference, since the waits below may outlast the iterator's time in the slot.
    const std::shared_ptr<ImageIterator> iterator = slots().iterator;
    int current = iterator->CurrentIndex();
    int target = -1;
    // Shrinking lists make this fail: with index 7 and only 5 files left, there is no valid place
    // to step from.
    if (current >= 0 && current < iterator->Count()) {
        target = iterator->GetIteration(current, direction(next));
    } else {
        // Files were removed under the current index: find the shown file again.
        const QFileInfo shown = vm->Orvixer()->FileInfo();
        // Looked up by full path, because the old index says nothing about the shortened list.
        const int found = core::FileListUpdater::indexOf(iterator->FileListSnapshot(), core::fullPathOf(shown));
        if (found >= 0) {
            current = found;
            // This step only puts the index right and does not move on. If the file is now at 4
            // and the iterator still says 7, the target 4 differs from 7 and passes the check for
            // an unchanged index below.
            target = found;
        } else if (shown.exists()) {
            // A file the list leaves out (one the program cannot show, opened by its name): the step
            // goes into the folder's pictures, from its first or its last.
            current = next ? 0 : iterator->Count() - 1;
            // Both indices name the same entry, as there is no place to count from. With 5 files a
            // forward step lands on 0 and a backward one on 4.
            target = current;
        } else {
            // The shown file is neither in the list nor on disk, so no starting point is left.
            ErrorHandling::ShowStartUpMenu(vm);
            co_return;
        }
    }
    // `current` is inside the list here, since each branch above leaves it in range or returns.
    // The list itself is not empty, as CanNavigate has checked.
    const QString path = iterator->GetFileNameAt(current);
    // The test looks at `current` and not at `target`, because the pages to turn are those of the
    // picture on show. The target goes along for the page navigator to use.
    if (core::TiffManager::IsTiff(path)) {
        auto tiffNavigationTask = TiffNavigation(vm, path, target);
        co_await std::move(tiffNavigationTask);
        co_return;
    }
    // At an end without looping there is nowhere to go: the image is not loaded again.
    if (target == iterator->CurrentIndex() && !settings::imageScaling().ShowImageSideBySide)
        co_return;
    auto checkCancellationAndStartIterateToIndexTask
        = ImageLoader::CheckCancellationAndStartIterateToIndex(target, iterator, token);
    co_await std::move(checkCancellationAndStartIterateToIndexTask);
}

// Goes to a given place in the list. The full gallery and TIFF pages, which the stepping overload
// treats separately, play no part here.
QCoro::Task<void> NavigationManager::Navigate(int index, MainViewModel* vm)
{
    if (!CanNavigate(vm))
        co_return;
    auto checkCancellationAndStartIterateToIndexTask
        = ImageLoader::CheckCancellationAndStartIterateToIndex(index, slots().iterator, {}, false);
    co_await std::move(checkCancellationAndStartIterateToIndexTask);
}

// Finds the file's place by its full path and goes there. A file that is not in the list changes
// nothing.
QCoro::Task<void> NavigationManager::Navigate(QFileInfo file, MainViewModel* vm)
{
    if (!CanNavigate(vm))
        co_return;
    const std::shared_ptr<ImageIterator> iterator = slots().iterator;
    const int index = core::FileListUpdater::indexOf(iterator->FileListSnapshot(), core::fullPathOf(file));
    // The index comes from a snapshot, so it is held against the iterator's own count as well as
    // against -1 for not found.
    if (index < 0 || index >= iterator->Count())
        co_return;
    auto checkCancellationAndStartIterateToIndexTask
        = ImageLoader::CheckCancellationAndStartIterateToIndex(index, iterator, {}, false);
    co_await std::move(checkCancellationAndStartIterateToIndexTask);
}

QCoro::Task<void> NavigationManager::NavigateIncrements(MainViewModel* vm, bool next, bool is10, bool is100)
{
    if (!CanNavigate(vm))
        co_return;
    const std::shared_ptr<ImageIterator> iterator = slots().iterator;
    // The flags are passed on as they are, and GetIteration alone turns them into a step length.
    // The jump counts files, so a TIFF with many pages is one place.
    const int target = iterator->GetIteration(iterator->CurrentIndex(), direction(next), false, is10, is100);
    auto checkCancellationAndStartIterateToIndexTask
        = ImageLoader::CheckCancellationAndStartIterateToIndex(target, iterator);
    co_await std::move(checkCancellationAndStartIterateToIndexTask);
}

QCoro::Task<void> NavigationManager::NavigateFirstOrLast(bool last, MainViewModel* vm)
{
    if (!CanNavigate(vm))
        co_return;
    // The full gallery highlights its first or last tile; the image does not change.
    if (vm->Gallery()->IsFullGalleryOpen()) {
        if (IGalleryService* gallery = vm->galleryService())
            gallery->NavigateGalleryToEnd(last);
        co_return;
    }
    // The view model may be gone once the picture has loaded, and it is needed again for the
    // scrolling afterwards.
    QPointer<MainViewModel> alive(vm);
    const std::shared_ptr<ImageIterator> iterator = slots().iterator;
    if (last) {
        auto lastIterationAsyncTask = ImageLoader::LastIterationAsync(iterator);
        co_await std::move(lastIterationAsyncTask);
    } else {
        auto firstIterationAsyncTask = ImageLoader::FirstIterationAsync(iterator);
        co_await std::move(firstIterationAsyncTask);
    }
    // Scrolling comes after the load, so that it applies to the picture just shown and not to the
    // one before it.
    if (alive) {
        auto scrollToEndIfNecessaryTask = UIHelper::ScrollToEndIfNecessary(alive, last);
        co_await std::move(scrollToEndIfNecessaryTask);
    }
}

// Differs from Navigate only while the full gallery is open: here its selection moves, where
// Navigate scrolls it. A null vm is allowed and ends at CanNavigate.
QCoro::Task<void> NavigationManager::Iterate(bool next, MainViewModel* vm, std::stop_token token)
{
    // The full gallery moves its own selection; the image does not change.
    if (vm && vm->Gallery()->IsFullGalleryOpen()) {
        if (IGalleryService* gallery = vm->galleryService())
            gallery->NavigateGallery(next ? 3 : 2);
        co_return;
    }
    auto navigateTask = Navigate(next, vm, token);
    co_await std::move(navigateTask);
}

// Does not pass through CanNavigate, so the iterator handed on can be null when nothing is listed
// yet.
QCoro::Task<void> NavigationManager::NavigateBetweenDirectories(bool next, MainViewModel* vm)
{
    auto navigateBetweenDirectoriesTask = DirectoryNavigator::NavigateBetweenDirectories(next, slots().iterator, vm);
    co_await std::move(navigateBetweenDirectoriesTask);
}

QCoro::Task<void> NavigationManager::NavigateBetweenArchives(bool next, MainViewModel* vm)
{
    auto navigateBetweenArchivesTask = ArchiveNavigator::NavigateBetweenArchives(next, vm);
    co_await std::move(navigateBetweenArchivesTask);
}

// ---- Loading ----

QCoro::Task<void> NavigationManager::LoadPicFromStringAsync(QString text, MainViewModel* vm)
{
    // The iterator is read when the load starts and can be null on the first open. The other loads
    // that pass it on do the same.
    auto loadPicFromStringAsyncTask = ImageLoader::LoadPicFromStringAsync(text, vm, slots().iterator);
    co_await std::move(loadPicFromStringAsyncTask);
}

QCoro::Task<void> NavigationManager::LoadPicFromPathAsync(QString path, MainViewModel* vm)
{
    auto loading = ImageLoader::LoadPicFromPathAsync(path, vm, slots().iterator);
    co_await std::move(loading);
}

QCoro::Task<void> NavigationManager::LoadPicFromFile(QString path, MainViewModel* vm, std::optional<QFileInfo> file)
{
    auto loadPicFromFileTask = ImageLoader::LoadPicFromFile(path, vm, slots().iterator, file);
    co_await std::move(loadPicFromFileTask);
}

QCoro::Task<void> NavigationManager::LoadPicFromArchiveAsync(QString path, MainViewModel* vm)
{
    auto loadPicFromArchiveAsyncTask = ImageLoader::LoadPicFromArchiveAsync(path, vm, slots().iterator);
    co_await std::move(loadPicFromArchiveAsyncTask);
}

QCoro::Task<void> NavigationManager::LoadPicFromUrlAsync(QString url, MainViewModel* vm)
{
    auto loadPicFromUrlAsyncTask = ImageLoader::LoadPicFromUrlAsync(url, vm, slots().iterator);
    co_await std::move(loadPicFromUrlAsyncTask);
}

QCoro::Task<void> NavigationManager::LoadPicFromDirectoryAsync(
    QString folder, MainViewModel* vm, std::optional<QFileInfo> file)
{
    // The current iterator is not handed over here, unlike in the loads above.
    auto loadPicFromDirectoryAsyncTask = ImageLoader::LoadPicFromDirectoryAsync(folder, vm, file);
    co_await std::move(loadPicFromDirectoryAsyncTask);
}

// Reopens the recorded last file or, if none is recorded, the newest entry of the history. With
// neither, the start-up menu comes back.
QCoro::Task<void> NavigationManager::LoadLastFileAsync(MainViewModel* vm)
{
    if (!vm)
        co_return;
    QPointer<MainViewModel> alive(vm);
    const QString lastFile = settings::record().StartUp->LastFile;
    // Leaves the menu before anything loads. The branch without a file to open has to switch it
    // back on.
    if (vm->MainWindow()->CurrentView() == MainWindowViewModel::ViewKind::StartUpMenu)
        vm->MainWindow()->setCurrentView(MainWindowViewModel::ViewKind::ImageViewer);
    QString text = lastFile;
    if (text.isEmpty()) {
        INavigationHistory* history = NavigationEnvironment::current().history;
        // The environment may have no history at all, which counts the same as an empty one.
        const std::optional<QString> newest = history ? history->GetLastEntry() : std::nullopt;
        if (!newest || newest->isEmpty()) {
            vm->MainWindow()->setCurrentView(MainWindowViewModel::ViewKind::StartUpMenu);
            co_return;
        }
        text = *newest;
    }
    auto quickLoadAsyncTask = QuickLoad::QuickLoadAsync(vm, text, false);
    co_await std::move(quickLoadAsyncTask);
    // Centring waits for the load, and the view model may have been destroyed during it.
    if (alive && settings::window().AutoFit) {
        if (core::IPlatformWindowService* window = alive->PlatformWindowService())
            window->CenterWindowOnScreen();
    }
}

// Opens a picture together with a new list. The order is: decode, show, empty the old list, build
// the new one, and then title, index, history, taskbar, preloading and gallery. With `list` given,
// `index` is the file's place in it and no folder is read; without it, `index` is overwritten with
// the place that the listing finds. The checks after the waits stop work for a destroyed view
// model or for a load that a newer one has overtaken.
QCoro::Task<void> NavigationManager::LoadWithoutImageIterator(QFileInfo file, MainViewModel* vm,
    std::optional<FileList> list, int index, std::optional<ImageIterator::ListSource> source)
{
    if (!vm)
        co_return;
    QPointer<MainViewModel> alive(vm);
    // The folder this lists counts as being listed from the start: a gallery waiting for a list waits
    // for it, also when an older listing ends while this picture is still being read.
    std::optional<ListingScope> listing;
    if (!list)
        listing.emplace(vm);
    // A newer navigation or open overtakes this one at any of its waits.
    const std::stop_token stop = ImageLoader::currentToken();
    if (IGalleryService* gallery = vm->galleryService())
        (void)gallery->CancelGalleryLoadAsync();

    // The picture first, before any list work.
    auto decodeFileTask = NavigationEnvironment::decodeOnPool(file);
    const core::ImageModelPtr decoded = co_await std::move(decodeFileTask);
    auto drawable = UpdateImage::DrawableAsync(decoded);
    const core::ImageModelPtr model = co_await std::move(drawable);
    // Title, shown picture and old list are still untouched here, so an overtaken load can stop
    // without putting them back.
    if (!alive || stop.stop_requested())
        co_return;
    TitleManager::SetLoadingTitle(vm);
    const bool sideBySide = settings::imageScaling().ShowImageSideBySide;
    // Side by side has to wait: both pictures go into a single Show call, and the second is known
    // only once the new list exists.
    if (!sideBySide)
        UpdateImage::Show(vm, model, nullptr);

    // Empties the old iterator but leaves it in the slot. Until setCurrentIterator runs below,
    // CanNavigate therefore refuses steps instead of walking through the old folder.
    auto disposeImageIteratorAsyncTask = DisposeImageIteratorAsync();
    co_await std::move(disposeImageIteratorAsyncTask);
    if (!alive)
        co_return;
    std::shared_ptr<ImageIterator> iterator;
    if (list) {
        // A caller that brings a list without its source gets the file's own folder and the
        // current subfolder setting.
        const ImageIterator::ListSource listed = source.value_or(ImageIterator::ListSource {
            core::folderOf(core::fullPathOf(file)), settings::sorting().IncludeSubDirectories });
        iterator = std::make_shared<ImageIterator>(file, *list, index, listed, vm);
    } else {
        // Counted as a listing by `listing` above, from the start of this navigation.
        auto createAsyncTask = ImageIterator::CreateAsync(file, vm, true, stop);
        iterator = co_await std::move(createAsyncTask);
        // Negative when the folder's listing does not contain the file, which is handled below.
        index = iterator->CurrentIndex();
    }
    // This iterator has not reached the slot yet, so no later setCurrentIterator would dispose it.
    // It has to happen here.
    if (!alive || stop.stop_requested()) {
        iterator->Dispose();
        co_return;
    }
    setCurrentIterator(iterator);
    // The disposed iterator stays in the slot, so CanNavigate answers false and a picture shown
    // alone cannot be stepped away from.
    if (index < 0) {
        // Its folder's listing does not take this file: shown alone, under its own name.
        iterator->Dispose();
        auto setSingleImageAsyncTask = UpdateImage::SetSingleImageAsync(model, file.fileName(), vm);
        co_await std::move(setSingleImageAsyncTask);
        if (!alive)
            co_return;
        alive->MainWindow()->setIsLoadingIndicatorShown(false);
        if (UpdateImage::isUnreadable(*model))
            TitleManager::ShowUnreadable(alive, file, model->FailureReason);
        co_return;
    }
    // Gives the picture decoded above to the new iterator under its index, so that the work
    // already done can be reused.
    iterator->Add(index, model);

    if (sideBySide) {
        auto getNextPreLoadValueAsyncTask = iterator->GetNextPreLoadValueAsync();
        const core::PreLoadValuePtr second = co_await std::move(getNextPreLoadValueAsyncTask);
        // There may be no second picture. A null model is then passed along, and the first one is
        // shown without a partner.
        auto secondDrawable = UpdateImage::DrawableAsync(second ? second->ImageModel() : nullptr);
        const core::ImageModelPtr secondModel = co_await std::move(secondDrawable);
        // The token alone is not enough: the slot may have been given another iterator during the
        // wait, and the index and title set below only fit this one.
        if (!alive || stop.stop_requested() || CurrentIterator() != iterator)
            co_return;
        UpdateImage::Show(vm, model, secondModel);
        UpdateImage::SetStats(vm, *model);
        // A file that cannot be shown says so, as when it is reached by a step.
        if (UpdateImage::isUnreadable(*model))
            TitleManager::ShowUnreadable(vm, file, model->FailureReason);
        else if (IImageDisplayService* display = vm->imageDisplayService(); display && secondModel)
            display->SetSideBySideTitle(*model, *secondModel);
        else if (display)
            display->SetTitle(); // the last picture without looping: alone, with its place
    } else {
        auto checkIfTiffAndUpdateTask = CheckIfTiffAndUpdate(vm, file, index);
        const bool tiff = co_await std::move(checkIfTiffAndUpdateTask);
        if (!alive || stop.stop_requested() || CurrentIterator() != iterator)
            co_return;
        // For a picture taken as a TIFF, the statistics and title are not set here, so that they
        // do not overwrite what the page navigator has done.
        if (!tiff) {
            UpdateImage::SetStats(vm, *model);
            if (UpdateImage::isUnreadable(*model))
                TitleManager::ShowUnreadable(vm, file, model->FailureReason);
            else if (IImageDisplayService* display = vm->imageDisplayService())
                display->SetTitle();
        }
    }
    // Set only after the last wait and its checks, so an overtaken load cannot publish an index
    // that belongs to another list.
    vm->Orvixer()->setIndex(index);
    vm->MainWindow()->setIsLoadingIndicatorShown(false);

    INavigationHistory* history = NavigationEnvironment::current().history;
    // The list can shrink during the waits. With index 4 and 4 files left, the name lookup would
    // reach past the end, so the count is compared again.
    if (history && settings::navigation().IsFileHistoryEnabled && index < iterator->Count()) {
        history->Add(iterator->GetFileNameAt(index));
        if (sideBySide) {
            // Both visible pictures enter the history. The last one without looping has no
            // partner, and `next` is then empty.
            if (const auto next = core::IterationRules::sideBySideSecond(index, iterator->Count(), looping()))
                history->Add(iterator->GetFileNameAt(*next));
        }
    }
    // A lone file has no progress to show and no neighbours to preload.
    if (iterator->Count() > 1) {
        if (settings::ui().IsTaskbarProgressEnabled) {
            if (core::IPlatformWindowService* window = vm->PlatformWindowService())
                window->SetTaskbarProgress(index, iterator->Count());
        }
        iterator->PreloadAsync();
    }
    // The gallery shows the new folder, or empties when no gallery is shown.
    if (IGalleryService* gallery = vm->galleryService())
        (void)gallery->CheckAndReloadGallery(file);
}

// ---- TIFF pages ----

QCoro::Task<void> NavigationManager::TiffNavigation(MainViewModel* vm, QString path, int target)
{
    auto tiffNavigationTask = TiffPageNavigator::TiffNavigation(vm, path, target);
    co_await std::move(tiffNavigationTask);
}

QCoro::Task<bool> NavigationManager::CheckIfTiffAndUpdate(MainViewModel* vm, QFileInfo file, int index)
{
    auto checkIfTiffAndUpdateTask = TiffPageNavigator::CheckIfTiffAndUpdate(vm, file, index);
    co_return co_await std::move(checkIfTiffAndUpdateTask);
}

std::shared_ptr<core::TiffNavigationInfo> NavigationManager::TiffInfo()
{
    return TiffPageNavigator::TiffInfo();
}

// ---- The iterator's life ----

QCoro::Task<void> NavigationManager::InitializeImageIterator(MainViewModel* vm, bool rememberStartFolder)
{
    // Only the first request lists. A second one returns at once without waiting for the first, so
    // a caller cannot count on an iterator being there afterwards.
    if (!vm || slots().iterator || slots().creating)
        co_return;
    slots().creating = true;
    // Opening something else meanwhile ends the listing (a folder tree can be as large as a disk).
    const std::stop_token stop = ImageLoader::currentToken();
    std::shared_ptr<ImageIterator> iterator;
    // The flag has to be cleared on a failure too, or every later request would return at the
    // check above and the folder would never be listed.
    try {
        auto listFolderTask = ListFolderAsync(vm->Orvixer()->FileInfo(), vm, rememberStartFolder, stop);
        iterator = co_await std::move(listFolderTask);
    } catch (...) {
        slots().creating = false;
        throw;
    }
    slots().creating = false;
    // The slot is tested again because another load may have filled it during the listing. The
    // iterator that comes too late is disposed and never shown to anyone.
    if (!slots().iterator && !stop.stop_requested())
        slots().iterator = std::move(iterator);
    else
        iterator->Dispose();
}

// Strips the iterator of its cached pictures and its list, then disposes it. It stays in the slot,
// so other holders of the pointer see an empty list and not the old folder.
QCoro::Task<void> NavigationManager::DisposeImageIteratorAsync()
{
    const std::shared_ptr<ImageIterator> iterator = slots().iterator;
    if (!iterator)
        co_return;
    iterator->Clear();
    iterator->ReplaceList({}, QString());
    iterator->Dispose();
    // The page state belongs to the picture of the old list and goes with it.
    TiffPageNavigator::DisposeTiffInfo();
}

// ---- The list ----

bool NavigationManager::IsCollectionEmpty()
{
    const auto& iterator = slots().iterator;
    return !iterator || iterator->Count() == 0;
}

// Returns the list as it is at this moment, or an empty one without an iterator.
NavigationManager::FileList NavigationManager::GetCollection()
{
    const auto& iterator = slots().iterator;
    return iterator ? iterator->FileListSnapshot() : FileList();
}

// The range check also takes in the -1 that the index getters give without an iterator, which is
// why the two name getters below can pass their index on unchecked.
std::optional<QString> NavigationManager::GetFileNameAt(int index)
{
    const auto& iterator = slots().iterator;
    if (!iterator || index < 0 || index >= iterator->Count())
        return std::nullopt;
    return iterator->GetFileNameAt(index);
}

std::optional<QString> NavigationManager::GetCurrentFileName()
{
    return GetFileNameAt(GetCurrentIndex());
}

std::optional<QString> NavigationManager::GetNextFileName()
{
    return GetFileNameAt(GetNextIndex());
}

int NavigationManager::GetCurrentIndex()
{
    const auto& iterator = slots().iterator;
    return iterator ? iterator->CurrentIndex() : -1;
}

// Only computes where a step forward would lead, with the looping option taken into account.
// Nothing is loaded and the current index stays.
int NavigationManager::GetNextIndex()
{
    const auto& iterator = slots().iterator;
    if (!iterator)
        return -1;
    return core::IterationRules::target(
        iterator->CurrentIndex(), iterator->Count(), static_cast<int>(core::NavigateTo::Next), {}, looping());
}

int NavigationManager::GetNonZeroIndex()
{
    const auto& iterator = slots().iterator;
    return iterator ? iterator->GetNonZeroIndex() : -1;
}

// -1 means that there is no iterator and 0 that its list is empty. IsCollectionEmpty treats both
// alike.
int NavigationManager::GetCount()
{
    const auto& iterator = slots().iterator;
    return iterator ? iterator->Count() : -1;
}

std::optional<QFileInfo> NavigationManager::GetInitialFileInfo()
{
    const auto& iterator = slots().iterator;
    if (!iterator)
        return std::nullopt;
    return iterator->InitialFileInfo();
}

// ---- The preload cache ----

core::PreLoadValuePtr NavigationManager::TryGetPreLoadValue(const QFileInfo& file)
{
    // Asks only for what the iterator already has. The overloads of GetPreLoadValueAsync below
    // load a missing picture.
    const auto& iterator = slots().iterator;
    return iterator ? iterator->GetPreLoadValue(file) : nullptr;
}

core::PreLoadValuePtr NavigationManager::GetCurrentPreLoadValue()
{
    const auto& iterator = slots().iterator;
    return iterator ? iterator->GetCurrentPreLoadValue() : nullptr;
}

core::PreLoadValuePtr NavigationManager::GetNextPreLoadValue()
{
    const auto& iterator = slots().iterator;
    return iterator ? iterator->GetNextPreLoadValue() : nullptr;
}

QCoro::Task<core::PreLoadValuePtr> NavigationManager::GetPreLoadValueAsync(int index)
{
    // A copy, not a reference to the slot as in the plain getters: the slot can be refilled during
    // the wait, and the iterator has to live until its load is done.
    const std::shared_ptr<ImageIterator> iterator = slots().iterator;
    if (!iterator)
        co_return core::PreLoadValuePtr {};
    auto getOrLoadPreLoadValueAsyncTask = iterator->GetOrLoadPreLoadValueAsync(index);
    co_return co_await std::move(getOrLoadPreLoadValueAsyncTask);
}

QCoro::Task<core::PreLoadValuePtr> NavigationManager::GetPreLoadValueAsync(QFileInfo file)
{
    const std::shared_ptr<ImageIterator> iterator = slots().iterator;
    if (!iterator)
        co_return core::PreLoadValuePtr {};
    auto getOrLoadPreLoadValueAsyncTask = iterator->GetOrLoadPreLoadValueAsync(file);
    co_return co_await std::move(getOrLoadPreLoadValueAsyncTask);
}

QCoro::Task<core::PreLoadValuePtr> NavigationManager::GetCurrentPreLoadValueAsync()
{
    const std::shared_ptr<ImageIterator> iterator = slots().iterator;
    if (!iterator)
        co_return core::PreLoadValuePtr {};
    auto getCurrentPreLoadValueAsyncTask = iterator->GetCurrentPreLoadValueAsync();
    co_return co_await std::move(getCurrentPreLoadValueAsyncTask);
}

QCoro::Task<core::PreLoadValuePtr> NavigationManager::GetNextPreLoadValueAsync()
{
    const std::shared_ptr<ImageIterator> iterator = slots().iterator;
    if (!iterator)
        co_return core::PreLoadValuePtr {};
    auto getNextPreLoadValueAsyncTask = iterator->GetNextPreLoadValueAsync();
    co_return co_await std::move(getNextPreLoadValueAsyncTask);
}

// ---- List operations ----

QCoro::Task<void> NavigationManager::ReloadFileListAsync()
{
    // The pointer declared in the condition lives to the end of the block, so it covers the wait.
    // Without an iterator there is nothing to reload.
    if (const std::shared_ptr<ImageIterator> iterator = slots().iterator) {
        auto reloadFileListAsyncTask = iterator->ReloadFileListAsync();
        co_await std::move(reloadFileListAsyncTask);
    }
}

void NavigationManager::PreloadAsync()
{
    // Starts the preloading and returns without waiting for it.
    if (const auto& iterator = slots().iterator)
        iterator->PreloadAsync();
}

QCoro::Task<void> NavigationManager::QuickReload()
{
    if (const std::shared_ptr<ImageIterator> iterator = slots().iterator) {
        auto quickReloadTask = iterator->QuickReload();
        co_await std::move(quickReloadTask);
    }
}

QCoro::Task<void> NavigationManager::AddFile(QFileInfo file)
{
    // Without an iterator the file is ignored; no list is created for it.
    if (const std::shared_ptr<ImageIterator> iterator = slots().iterator) {
        auto addFileTask = iterator->AddFile(file);
        co_await std::move(addFileTask);
    }
}

void NavigationManager::RemoveItemFromPreLoader(const QString& path)
{
    if (const auto& iterator = slots().iterator)
        iterator->RemoveItemFromPreLoader(path);
}

// Drops the page state and the iterator and allows a new first listing. The count of running
// listings is left alone: each scope still subtracts itself when it ends, and a zeroed count would
// fall below zero.
void NavigationManager::reset()
{
    TiffPageNavigator::DisposeTiffInfo();
    setCurrentIterator(nullptr);
    slots().creating = false;
}

} // namespace mervane::ui
