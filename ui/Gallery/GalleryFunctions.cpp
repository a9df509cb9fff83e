/*
 * Turns gallery commands into view model changes and folder loads. The functions keep no state of
 * their own: they read the stored settings and the current mode, then write a mode and the open
 * and shown flags to the view models. The tile list, thumbnail loader and list view are reached
 * through the service found for the view model, and a missing service is handled wherever it is
 * looked up. Loads and navigation run as contained tasks, so the functions return without a result
 * from them.
 */
#include "ui/Gallery/GalleryFunctions.h"

#include "core/Infrastructure/Async.h"
#include "core/Localization/TranslationManager.h"
#include "core/Navigation/FilePaths.h"
#include "ui/Gallery/GalleryListBox.h"
#include "ui/Gallery/GalleryLoad.h"
#include "ui/Gallery/GalleryService.h"
#include "ui/Gallery/GalleryThumbnailLoader.h"
#include "ui/Gallery/GalleryTileModel.h"
#include "ui/Gallery/GalleryTrace.h"
#include "ui/ImageViewing/WindowResizing.h"
#include "ui/Navigation/NavigationManager.h"
#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/InterfaceState/MenuManager.h"
#include "ui/ViewModels/InterfaceState/ServiceCalls.h"
#include "ui/ViewModels/MainViewModel.h"

#include <QLoggingCategory>
#include <QPointer>

namespace mervane::ui {
namespace {

// Debug and info messages of this category are off unless logging rules enable them.
Q_LOGGING_CATEGORY(lcGallery, "mervane.gallery", QtWarningMsg)

void startLoad(MainViewModel* vm)
{
    GalleryService* gallery = GalleryService::of(vm);
    if (!gallery)
        return;
    core::runContained(
        gallery->LoadGallery(GalleryFunctions::currentFolder()),
        [](const QString& message) { qCWarning(lcGallery).noquote() << "Gallery load failed:" << message; },
        QStringLiteral("The gallery could not be loaded."));
}

// Both parameters are taken by value so that they live in the coroutine frame across the
// suspension; the guarded pointer reads null once the view model is destroyed.
QCoro::Task<void> openFile(QPointer<MainViewModel> vm, QString path)
{
    if (!vm)
        co_return;
    QCoro::Task<void> navigate = NavigationManager::Navigate(QFileInfo(path), vm);
    co_await std::move(navigate);
}

} // namespace

void GalleryFunctions::LoadCurrentFolder(MainViewModel* vm)
{
    startLoad(vm);
}

QString GalleryFunctions::currentFolder()
{
    // With no initial file the result is an empty string, which startLoad passes on as it is.
    const std::optional<QFileInfo> initial = NavigationManager::GetInitialFileInfo();
    return initial ? core::folderOf(core::fullPathOf(*initial)) : QString();
}

double GalleryFunctions::GetGalleryHeight(MainViewModel* vm)
{
    return vm ? WindowResizing::GetGalleryHeight(vm) : 0.0;
}

bool GalleryFunctions::IsGalleryEmpty(MainViewModel* vm)
{
    const GalleryService* gallery = GalleryService::of(vm);
    // A missing service counts as empty, so callers need no check of their own.
    return !gallery || gallery->tiles()->count() == 0;
}

void GalleryFunctions::Clear(MainViewModel* vm)
{
    GalleryService* gallery = GalleryService::of(vm);
    if (!gallery)
        return;
    // Thumbnail work is cancelled before the tiles it was requested for are removed.
    gallery->thumbnails()->cancelAll();
    gallery->tiles()->clear();
}

void GalleryFunctions::CenterGallery(MainViewModel* vm)
{
    GalleryService* gallery = GalleryService::of(vm);
    if (!gallery || !gallery->list())
        return;
    // The index comes from the picture list and the count from the tile model, and the two can
    // differ while tiles are still to come: index 12 with 10 tiles scrolls nowhere, as does -1.
    const int index = vm->Orvixer()->Index();
    if (index < 0 || index >= gallery->tiles()->count())
        return;
    gallery->list()->ScrollToCenterOfItem(index);
}

void GalleryFunctions::PressTile(MainViewModel* vm, const QString& path)
{
    if (!vm || path.isEmpty())
        return;
    // The full gallery is asked to close before navigation starts. If the toggle declines, the
    // picture is opened all the same.
    if (vm->Gallery()->IsFullGalleryOpen())
        ToggleGallery(vm);
    core::runContained(
        openFile(vm, path),
        [](const QString& message) { qCWarning(lcGallery).noquote() << "Opening the tile failed:" << message; },
        QStringLiteral("The picture could not be opened."));
}

void GalleryFunctions::ToggleGallery(MainViewModel* vm)
{
    if (!vm)
        return;
    GalleryService* service = GalleryService::of(vm);
    const bool listed = ServiceCalls::CanNavigate(vm);
    // A picture is on show but its folder is still being listed (a large folder): the gallery opens or
    // closes at once and its tiles come with the list.
    const bool listing
        = !listed && service && NavigationManager::IsListing() && !vm->Orvixer()->FileInfo().filePath().isEmpty();
    // Leaves before any flag or mode is touched, so a refused toggle changes nothing.
    if (!listed && !listing)
        return;
    GalleryTrace::open();
    MenuManager::CloseMenus(vm);
    GalleryViewModel* gallery = vm->Gallery();
    GalleryItemViewModel* item = gallery->GalleryItem();
    const bool bottomShown = settings::gallery().IsBottomGalleryShown;
    // The stored strip setting picks the other end of the transition: with the strip on, the
    // gallery moves between full and bottom, otherwise between full and closed. Closing fully
    // leaves the item height at its expanded value.
    if (gallery->IsFullGalleryOpen()) {
        gallery->setIsFullGalleryOpen(false);
        if (bottomShown) {
            gallery->setGalleryMode(GalleryMode::FullToBottom);
            item->setItemHeight(item->BottomGalleryItemHeight());
        } else {
            gallery->setGalleryMode(GalleryMode::FullToClosed);
        }
    } else {
        gallery->setIsFullGalleryOpen(true);
        gallery->setGalleryMode(bottomShown ? GalleryMode::BottomToFull : GalleryMode::ClosedToFull);
        item->setItemHeight(item->ExpandedGalleryItemHeight());
    }
    // The open flag already holds its new value here. Closing with the strip off passes false to
    // the service, while opening, or closing to the strip, passes true.
    if (listing)
        service->loadWhenListed(gallery->IsFullGalleryOpen() || bottomShown);
    else
        startLoad(vm);
}

void GalleryFunctions::OpenCloseBottomGallery(MainViewModel* vm)
{
    if (!vm)
        return;
    MenuManager::CloseMenus(vm);
    GalleryViewModel* gallery = vm->Gallery();
    core::UserSettings& stored = settings::live();
    // The stored setting, not the view model's flag, decides the direction.
    if (!stored.IsBottomGalleryShown()) {
        gallery->setIsFullGalleryOpen(false);
        stored.setIsBottomGalleryShown(true);
        // Without a navigable list the setting, label and flag still change, but no transition is
        // asked for and nothing is loaded.
        const bool canNavigate = ServiceCalls::CanNavigate(vm);
        if (canNavigate)
            gallery->setGalleryMode(GalleryMode::ClosedToBottom);
        // The label names what the next use will do, so it offers hiding once the strip is shown.
        vm->Translation()->setIsShowingBottomGallery(
            core::TranslationManager::GetTranslation(QStringLiteral("HideBottomGallery")));
        gallery->setIsBottomGalleryShown(true);
        if (canNavigate)
            startLoad(vm);
    } else {
        gallery->setGalleryMode(GalleryMode::BottomToClosed);
        vm->Translation()->setIsShowingBottomGallery(
            core::TranslationManager::GetTranslation(QStringLiteral("ShowBottomGallery")));
        stored.setIsBottomGalleryShown(false);
        gallery->setIsFullGalleryOpen(false);
        // The menus tick the entry by this flag: hiding clears it as showing sets it.
        gallery->setIsBottomGalleryShown(false);
    }
}

void GalleryFunctions::OpenBottomGallery(MainViewModel* vm)
{
    if (!vm)
        return;
    // Only the mode and alignment change: the stored setting stays as it is and no load starts.
    vm->Gallery()->setGalleryMode(GalleryMode::ClosedToBottom);
    vm->Gallery()->setGalleryVerticalAlignment(GalleryViewModel::VerticalAlignment::Bottom);
}

void GalleryFunctions::CloseWithoutList(MainViewModel* vm)
{
    if (!vm)
        return;
    GalleryViewModel* gallery = vm->Gallery();
    if (gallery->IsFullGalleryOpen()) {
        gallery->setIsFullGalleryOpen(false);
        // Goes to closed even when the strip is enabled in the settings, which are left alone; the
        // tile height is still set back to the strip's size.
        gallery->setGalleryMode(GalleryMode::FullToClosed);
        if (settings::gallery().IsBottomGalleryShown)
            gallery->GalleryItem()->setItemHeight(gallery->GalleryItem()->BottomGalleryItemHeight());
        return;
    }
    // The mode keeps the last transition asked for, so these three values mean the strip is on
    // show. After FullToBottom the first call sets BottomToClosed, and a second call matches none
    // of them and does nothing.
    const GalleryMode mode = gallery->GalleryMode();
    if (mode == GalleryMode::FullToBottom || mode == GalleryMode::ClosedToBottom
        || mode == GalleryMode::BottomNoAnimation)
        gallery->setGalleryMode(GalleryMode::BottomToClosed);
}

void GalleryFunctions::CloseGallery(MainViewModel* vm)
{
    if (!vm)
        return;
    // Closes one layer per call: with the strip enabled, the first call folds the full gallery
    // down to it and the next one hides the strip and clears its setting.
    if (vm->Gallery()->IsFullGalleryOpen())
        ToggleGallery(vm);
    else
        OpenCloseBottomGallery(vm);
}

} // namespace mervane::ui
