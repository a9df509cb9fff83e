/*
 * Lists the archives of one folder on a worker, picks the neighbour of the current one and loads
 * it through NavigationManager. The loading title goes up before the search and is put back when
 * there is no neighbour. Because the work is suspended in between, the view model and the stop
 * token are checked again before the result is used.
 */
#include "ui/Navigation/ArchiveNavigator.h"
#include "ui/ImageViewing/TitleManager.h"

#include "core/FileHandling/ArchiveExtraction.h"
#include "core/Infrastructure/Async.h"
#include "core/Navigation/FilePaths.h"
#include "core/Navigation/FolderNavigation.h"
#include "core/Platform/IPlatformSpecificService.h"
#include "ui/Navigation/ImageLoader.h"
#include "ui/Navigation/NavigationEnvironment.h"
#include "ui/Navigation/NavigationManager.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/Services/IImageDisplayService.h"

#include <QFileInfo>

namespace mervane::ui {

QCoro::Task<void> ArchiveNavigator::NavigateBetweenArchives(bool next, MainViewModel* vm)
{
    if (!NavigationManager::CanNavigate(vm))
        co_return;
    QPointer<MainViewModel> alive(vm);
    TitleManager::SetLoadingTitle(vm);
    ImageLoader::CancelAsync();
    // Taken after CancelAsync, so the request that ends earlier work is not the one this
    // navigation watches.
    const std::stop_token stop = ImageLoader::currentToken();

    // The folder of the archive being browsed, else of the list's first file; no current archive then.
    QString folder;
    // Stays empty when no archive is being browsed; the neighbour search then gets no starting
    // archive.
    QString current;
    const QString archive = core::ArchiveExtraction::ArchivePath();
    if (!core::ArchiveExtraction::TempFolderPath().isEmpty() && !archive.isEmpty()) {
        current = QDir::cleanPath(archive);
        folder = core::folderOf(current);
    } else if (const std::optional<QFileInfo> initial = NavigationManager::GetInitialFileInfo()) {
        folder = core::folderOf(core::fullPathOf(*initial));
    }
    core::IPlatformSpecificService* platform = vm->PlatformService();
    QStringList archives;
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) {
        // The pool gets an empty stop token, so a newer navigation does not interrupt the listing;
        // its result is dropped afterwards instead.
        auto runOnPoolTask = core::runOnPool({}, [folder, platform] {
            return core::FolderNavigation::GetArchivesInDirectory(
                folder, [platform](const QString& a, const QString& b) {
                    return platform ? platform->CompareStrings(a, b) : QString::localeAwareCompare(a, b);
                });
        });
        archives = co_await std::move(runOnPoolTask);
    }
    // A stopped navigation leaves without touching the title.
    if (!alive || stop.stop_requested())
        co_return;
    const std::optional<int> position = core::FolderNavigation::neighbouringArchive(archives, current, next);
    if (!position) {
        if (IImageDisplayService* display = alive->imageDisplayService())
            display->SetTitle();
        co_return;
    }
    auto loadPicFromArchiveAsyncTask = NavigationManager::LoadPicFromArchiveAsync(archives.at(*position), alive);
    co_await std::move(loadPicFromArchiveAsyncTask);
}

} // namespace mervane::ui
