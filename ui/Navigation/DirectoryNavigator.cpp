#include "ui/Navigation/DirectoryNavigator.h"
#include "ui/ImageViewing/TitleManager.h"

#include "core/FileHandling/FileListOptions.h"
#include "core/FileHandling/TempFileHelper.h"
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

void restoreTitle(MainViewModel* vm)
{
    if (IImageDisplayService* display = vm->imageDisplayService())
        display->SetTitle();
}

QString currentFolder(const ImageIterator& iterator)
{
    const QString path = iterator.GetFileNameAt(iterator.CurrentIndex());
    return path.isEmpty() ? QString() : core::folderOf(path);
}

} // namespace

QCoro::Task<void> DirectoryNavigator::NavigateBetweenDirectories(
    bool next, std::shared_ptr<ImageIterator> iterator, MainViewModel* vm)
{
    if (!NavigationManager::CanNavigate(vm) || !iterator)
        co_return;
    TitleManager::SetLoadingTitle(vm);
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
    const QString folder = currentFolder(*iterator);
    const QString startUpDirectory = settings::record().StartUp->StartUpDirectory;
    core::FileListOptions options;
    options.SortPreference = settings::sorting().SortPreference;
    options.Ascending = settings::sorting().Ascending;
    options.IncludeSubDirectories = settings::sorting().IncludeSubDirectories;
    options.TempFilePath = core::TempFileHelper::TempFilePath();
    // Walking the folders below the root can take a while: on a worker, stopped by a newer navigation.
    std::optional<QList<QFileInfo>> list;
    if (platform) {
        auto runOnPoolTask = core::runOnPool(
            stop, [platform, folder, startUpDirectory, options, next](std::stop_token token) {
                return core::FolderNavigation::GetNextFolderFileList(
                    next, folder, startUpDirectory,
                    [platform](const QString& a, const QString& b) { return platform->CompareStrings(a, b); },
                    [platform, options](const QString& f) { return platform->GetFiles(QFileInfo(f), options); }, token);
            });
        list = co_await std::move(runOnPoolTask);
    }
    if (!alive || stop.stop_requested())
        co_return;
    if (!list || list->isEmpty()) {
        restoreTitle(vm);
        co_return;
    }
    if (core::IPlatformWindowService* window = vm->PlatformWindowService())
        window->StopTaskbarProgress();
    const QFileInfo first = list->first();
    auto loadWithoutImageIteratorTask = NavigationManager::LoadWithoutImageIterator(first, vm, *list, 0,
        ImageIterator::ListSource { core::folderOf(core::fullPathOf(first)), options.IncludeSubDirectories });
    co_await std::move(loadWithoutImageIteratorTask);
    if (alive && alive->Orvixer()->Title() == core::TranslationManager::GetTranslation(QStringLiteral("Loading")))
        restoreTitle(alive);
}

QCoro::Task<void> DirectoryNavigator::NavigateDirectoryWithinSubdirectories(
    bool next, std::shared_ptr<ImageIterator> iterator, MainViewModel* vm)
{
    if (!iterator || iterator->Count() == 0)
        co_return;
    const std::optional<int> index = core::FolderNavigation::firstIndexOfNeighbouringFolder(
        iterator->FileListSnapshot(), currentFolder(*iterator), next);
    if (!index) {
        // The list spans one folder: look for a neighbour on disk.
        auto navigateToNextDirectoryTask = NavigateToNextDirectory(next, iterator, vm);
        co_await std::move(navigateToNextDirectoryTask);
        co_return;
    }
    auto iterateToIndexAsyncTask = ImageLoader::IterateToIndexAsync(*index, iterator);
    co_await std::move(iterateToIndexAsyncTask);
}

} // namespace mervane::ui
