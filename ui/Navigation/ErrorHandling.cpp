/*
 * Brings the window back to a usable state after a failed load, and passes messages to the tooltip
 * overlay. ReloadAsync tries a reload or the newest history entry, and its failures end in
 * ShowStartUpMenu. The recoveries counter is shared by all calls and stays above zero while a
 * recovery is suspended, so a reload asked for meanwhile leads to the start-up menu too.
 */
#include "ui/Navigation/ErrorHandling.h"
#include "ui/ImageViewing/TitleManager.h"

#include "core/Infrastructure/Dispatcher.h"
#include "core/Localization/TranslationManager.h"
#include "core/Localization/TranslationViewModel.h"
#include "core/Platform/IPlatformWindowService.h"
#include "ui/Navigation/INavigationHistory.h"
#include "ui/Navigation/NavigationEnvironment.h"
#include "ui/Navigation/NavigationLog.h"
#include "ui/Navigation/NavigationManager.h"
#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/InterfaceState/MenuManager.h"
#include "ui/ViewModels/InterfaceState/TooltipHelper.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/Services/IGalleryService.h"

#include <QFileInfo>
#include <QPointer>

namespace mervane::ui {
namespace {

// Recoveries in progress; one started from inside another goes straight to the start-up menu.
int recoveries = 0;

// Needs a living view model and the GUI thread; ShowStartUpMenu sees to both. The view is switched
// only when the menu is not yet shown, but the rest is reset on every call, so a repeated call
// still clears what a load left behind.
void startUpMenuNow(MainViewModel* vm)
{
    MainWindowViewModel* window = vm->MainWindow();
    OrvixerModel* orvixer = vm->Orvixer();
    if (window->CurrentView() != MainWindowViewModel::ViewKind::StartUpMenu) {
        // The width is set before the view changes, and only when the window fits itself to its
        // content.
        if (settings::window().AutoFit)
            orvixer->setGalleryWidth(450);
        window->setCurrentView(MainWindowViewModel::ViewKind::StartUpMenu);
    }
    // Nothing is shown any more: the pictures are released.
    orvixer->setImageSource(QVariant());
    orvixer->setSecondaryImageSource(QVariant());
    orvixer->forgetSeenFile();
    TitleManager::SetNoImageTitle(vm);
    if (IGalleryService* gallery = vm->galleryService())
        gallery->Clear();
    MenuManager::CloseMenus(vm);
    orvixer->setGetIndex(0);
    if (core::IPlatformWindowService* platform = vm->PlatformWindowService())
        platform->StopTaskbarProgress();
    window->setIsLoadingIndicatorShown(false);
    (void)NavigationManager::DisposeImageIteratorAsync();
    vm->Gallery()->setGalleryMode(GalleryMode::Closed);
}

} // namespace

void ErrorHandling::ShowStartUpMenu(MainViewModel* vm)
{
    if (!vm)
        return;
    if (core::Dispatcher::isGuiThread()) {
        startUpMenuNow(vm);
        return;
    }
    // The view model may be destroyed before the posted work runs; the guarded pointer then turns
    // it into nothing.
    QPointer<MainViewModel> alive(vm);
    core::Dispatcher::post([alive] {
        if (alive)
            startUpMenuNow(alive);
    });
}

QCoro::Task<void> ErrorHandling::ReloadAsync(MainViewModel* vm)
{
    if (!vm)
        co_return;
    // If the reload below fails and its own handling calls ReloadAsync again, the counter is 1 and
    // the call ends here.
    if (recoveries > 0) {
        // A recovery that failed into another one: stop here instead of going round.
        ShowStartUpMenu(vm);
        co_return;
    }
    // Each way out from here must lower the counter again; a missed one would send every later
    // reload straight to the start-up menu.
    ++recoveries;
    QPointer<MainViewModel> alive(vm);
    vm->MainWindow()->setIsLoadingIndicatorShown(true);
    try {
        if (NavigationManager::CanNavigate(vm)) {
            // Standard exceptions are logged here and lead to the menu; anything else goes on to
            // the outer handler, which shows the menu without a log entry.
            try {
                auto quickReloadTask = NavigationManager::QuickReload();
                co_await std::move(quickReloadTask);
            } catch (const std::exception& error) {
                qCDebug(lcNavigation) << "reloading the current file failed:" << error.what();
                if (alive)
                    ShowStartUpMenu(alive);
            }
            if (alive)
                alive->MainWindow()->setIsLoadingIndicatorShown(false);
        } else {
            INavigationHistory* history = NavigationEnvironment::current().history;
            // No history service counts as an empty history.
            const std::optional<QString> newest = history ? history->GetLastEntry() : std::nullopt;
            if (newest && !newest->isEmpty() && QFileInfo::exists(*newest)) {
                auto loadPicFromStringAsyncTask = NavigationManager::LoadPicFromStringAsync(*newest, vm);
                co_await std::move(loadPicFromStringAsyncTask);
            } else if (alive)
                ShowStartUpMenu(alive);
        }
    } catch (...) {
        // Lowered here as well, because this path returns before the common decrement.
        --recoveries;
        if (alive)
            ShowStartUpMenu(alive);
        co_return;
    }
    --recoveries;
}

void ErrorHandling::ShowMessage(MainViewModel* vm, const QString& message)
{
    if (vm && !message.isEmpty())
        TooltipHelper::ShowTooltipMessage(vm, message, false);
}

void ErrorHandling::ShowTranslatedMessage(MainViewModel* vm, std::function<QString()> compose)
{
    // An empty function is refused, since calling it later would throw.
    if (vm && compose)
        TooltipHelper::ShowTranslatedMessage(vm, std::move(compose), false);
}

} // namespace mervane::ui
