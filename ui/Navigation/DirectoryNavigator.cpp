/*
 * Moves to a neighbouring folder in one of two ways: by an index jump inside the loaded list, or
 * by a search on disk that ends in a new list. NavigateBetweenDirectories is the entry: it sets
 * the loading title, cancels running loads and chooses the way by the subfolder setting. The way
 * through the list falls back to the disk search when it finds no neighbour. The disk search has
 * to put the title back itself when it finds nothing, since the loading title is already up.
 */
#include "ui/Navigation/DirectoryNavigator.h"
#include "ui/ImageViewing/TitleManager.h"

#include "core/FileHandling/ArchiveExtraction.h"
#include "core/FileHandling/FileListOptions.h"
#include "core/Infrastructure/Async.h"
#include "core/Localization/TranslationManager.h"
#include "core/Navigation/FilePaths.h"
#include "core/Navigation/FolderNavigation.h"
#include "core/Platform/IPlatformSpecificService.h"
#include "core/Platform/IPlatformWindowService.h"
#include "ui/Navigation/ImageIterator.h"
#include "ui/Navigation/ImageLoader.h"
#include "ui/Navigation/NavigationEnvironment.h"
#include "ui/Navigation/NavigationManager.h"
#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/Services/IImageDisplayService.h"

namespace mervane::ui {
namespace {

// Replaces the loading title with the one for the current image; used where a navigation ends
// without moving.
void restoreTitle(MainViewModel* vm)
{
    if (IImageDisplayService* display = vm->imageDisplayService())
        display->SetTitle();
}

// An index without a file name gives an empty folder, which callers take as no starting point.
QString currentFolder(const ImageIterator& iterator)
{
    const QString path = iterator.GetFileNameAt(iterator.CurrentIndex());
    return path.isEmpty() ? QString() : core::folderOf(path);
}

// Compares whole path parts: "/tmp/a/b" lies inside "/tmp/a", but "/tmp/ab" does not. Only the
// folder is cleaned here, so the path must already be in clean form with forward slashes. An empty
// folder, as when no archive is extracted, contains nothing.
bool liesInside(const QString& path, const QString& folder)
{
    if (folder.isEmpty())
        return false;
    const QString root = QDir::cleanPath(folder);
    return path == root || path.startsWith(root + u'/');
}

// Where the search on disk starts: the current folder, or, while an archive is browsed, the folder
// that holds the archive (empty when the archive is not known: then nothing moves).
QString folderOnDisk(const QString& current, const QString& extraction)
{
    // For files extracted to "/tmp/x" from "/pics/a.zip", the search starts at "/pics".
    if (!liesInside(current, extraction))
        return current;
    const QString archive = core::ArchiveExtraction::ArchivePath();
    return archive.isEmpty() ? QString() : core::folderOf(QDir::cleanPath(archive));
}

} // namespace

QCoro::Task<void> DirectoryNavigator::NavigateBetweenDirectories(
    bool next, std::shared_ptr<ImageIterator> iterator, MainViewModel* vm)
{
    if (!NavigationManager::CanNavigate(vm) || !iterator)
        co_return;
    TitleManager::SetLoadingTitle(vm);
    // Comes before the token is read in NavigateToNextDirectory, so this navigation does not watch
    // a token it has just cancelled.
    ImageLoader::CancelAsync();
    if (settings::sorting().IncludeSubDirectories) {
        auto navigateDirectoryWithinSubdirectoriesTask = NavigateDirectoryWithinSubdirectories(next, iterator, vm);
        co_await std::move(navigateDirectoryWithinSubdirectoriesTask);
    } else {
        auto navigateToNextDirectoryTask = NavigateToNextDirectory(next, iterator, vm);
        co_await std::move(navigateToNextDirectoryTask);
    }
}

QCoro::Task<void> DirectoryNavigator::NavigateToNextDirectory(
    bool next, std::shared_ptr<ImageIterator> iterator, MainViewModel* vm)
{
    if (!iterator || !vm)
        co_return;
    QPointer<MainViewModel> alive(vm);
    const std::stop_token stop = ImageLoader::currentToken();
    core::IPlatformSpecificService* platform = vm->PlatformService();
    const QString extraction = core::ArchiveExtraction::TempFolderPath();
    const QString folder = folderOnDisk(currentFolder(*iterator), extraction);
    if (folder.isEmpty()) {
        restoreTitle(vm);
        co_return;
    }
    // A start-up directory inside the extraction folder is cleared, so that it cannot lead the
    // search into the temporary files.
    QString startUpDirectory = settings::record().StartUp->StartUpDirectory;
    if (liesInside(QDir::cleanPath(startUpDirectory), extraction))
        startUpDirectory.clear();
    const core::FileListOptions options
        = ImageIterator::ListOptionsFor({ folder, settings::sorting().IncludeSubDirectories }, stop);
    // Walking the folders below the root can take a while: on a worker, stopped by a newer navigation.
    std::optional<QList<QFileInfo>> list;
    if (platform) {
        // The worker gets its own copies of the paths and options, because this coroutine is
        // suspended while it runs; the platform service is a bare pointer and must outlive the
        // work.
        auto runOnPoolTask = core::runOnPool(
            stop, [platform, folder, startUpDirectory, options, next, extraction](std::stop_token token) {
                return core::FolderNavigation::GetNextFolderFileList(
                    next, folder, startUpDirectory,
                    [platform](const QString& a, const QString& b) { return platform->CompareStrings(a, b); },
                    [platform, options](const QString& f) { return platform->GetFiles(QFileInfo(f), options); }, token,
                    extraction);
            });
        list = co_await std::move(runOnPoolTask);
    }
    // A newer navigation has taken over, or the view model is gone: the title is left as it is,
    // unlike the case of an empty result below.
    if (!alive || stop.stop_requested())
        co_return;
    // Also reached when there is no platform service, since the list was then never filled.
    if (!list || list->isEmpty()) {
        restoreTitle(vm);
        co_return;
    }
    if (core::IPlatformWindowService* window = vm->PlatformWindowService())
        window->StopTaskbarProgress();
    // The list is known to hold at least one file here, and the load below opens it at index 0.
    const QFileInfo first = list->first();
    // Leaving the archive's contents ends its browsing, as opening anything else does.
    if (!extraction.isEmpty() && !liesInside(core::fullPathOf(first), extraction))
        core::ArchiveExtraction::Cleanup();
    // The source folder is that of the first file, so a later sort lists the new folder and not
    // the one just left.
    auto loadWithoutImageIteratorTask = NavigationManager::LoadWithoutImageIterator(first, vm, *list, 0,
        ImageIterator::ListSource { core::folderOf(core::fullPathOf(first)), options.IncludeSubDirectories });
    co_await std::move(loadWithoutImageIteratorTask);
    // Only a title that still reads as the loading text is replaced; one set by the load stays.
    if (alive && alive->Orvixer()->Title() == core::TranslationManager::GetTranslation(QStringLiteral("Loading")))
        restoreTitle(alive);
}

QCoro::Task<void> DirectoryNavigator::NavigateDirectoryWithinSubdirectories(
    bool next, std::shared_ptr<ImageIterator> iterator, MainViewModel* vm)
{
    if (!iterator || iterator->Count() == 0)
        co_return;
    // Works on a snapshot of the loaded list, without reading the disk.
    const std::optional<int> index = core::FolderNavigation::firstIndexOfNeighbouringFolder(
        iterator->FileListSnapshot(), currentFolder(*iterator), next);
    if (!index) {
        // The list spans one folder: look for a neighbour on disk.
        auto navigateToNextDirectoryTask = NavigateToNextDirectory(next, iterator, vm);
        co_await std::move(navigateToNextDirectoryTask);
        co_return;
    }
    // The neighbour is already in the list, so the iterator only moves to its index and the list
    // is kept.
    auto iterateToIndexAsyncTask = ImageLoader::IterateToIndexAsync(*index, iterator);
    co_await std::move(iterateToIndexAsyncTask);
}

} // namespace mervane::ui
