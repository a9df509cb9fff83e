/*
 * Each public toggle passes runToggle a steps coroutine plus the getter and setter of the setting
 * those steps flip. runToggle waits for the shared turn, notes the setting's value and awaits the
 * steps, which change settings and view models first and save last. An exception from the steps,
 * one from the save included, comes back to runToggle, which restores the setting, has
 * PreviewModeLogic recompute the visible state and rethrows. The steps leave the null check, the
 * turn and the rollback to runToggle, so they should be started through it and not directly.
 */
#include "ui/ViewModels/InterfaceState/HideInterfaceLogic.h"

#include "core/Config/Rules/InterfaceState.h"
#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/InterfaceState/InterfaceToggleQueue.h"
#include "ui/ViewModels/InterfaceState/MenuManager.h"
#include "ui/ViewModels/InterfaceState/PreviewModeLogic.h"
#include "ui/ViewModels/InterfaceState/ServiceCalls.h"
#include "ui/ViewModels/InterfaceState/UIHelper.h"
#include "ui/ViewModels/MainViewModel.h"

#include <QPointer>

namespace mervane::ui {
namespace {

// The menu texts that name the opposite action of each toggle's current setting.
void refreshMenuTexts(MainViewModel* vm)
{
    // All four texts are written because the shared rollback doesn't know which toggle failed.
    // With ShowInterface true the key is "HideUI", with false "ShowUI".
    const core::UIProperties& ui = settings::ui();
    core::TranslationViewModel* t = vm->Translation();
    t->setIsShowingUI(ServiceCalls::Text(ui.ShowInterface ? "HideUI" : "ShowUI"));
    t->setIsShowingBottomToolbar(ServiceCalls::Text(ui.ShowBottomNavBar ? "HideBottomToolbar" : "ShowBottomToolbar"));
    t->setIsShowingFadingUIButtons(
        ServiceCalls::Text(ui.ShowAltInterfaceButtons ? "DisableFadeInButtonsOnHover" : "ShowFadeInButtonsOnHover"));
    t->setIsShowingHoverNavigationBar(
        ServiceCalls::Text(ui.ShowHoverNavigationBar ? "HideHoverNavigationBar" : "ShowHoverNavigationBar"));
}

using Steps = QCoro::Task<void> (*)(MainViewModel*);
// The setting a toggle flips: its getter and setter on UserSettings.
struct Setting
{
    bool (core::UserSettings::*get)() const;
    // The parameter is const bool& because a pointer to member has to match the setter's declared
    // signature exactly.
    void (core::UserSettings::*set)(const bool&);
};

// Runs a toggle's steps in the interface turn, outside preview mode only. On failure the flipped
// setting goes back to its value at the start and the view models follow the settings again.
QCoro::Task<void> runToggle(MainViewModel* vm, Steps steps, Setting setting)
{
    if (!vm)
        co_return;
    // The view model may be destroyed while this coroutine is suspended; the guard then turns
    // null, whereas vm would dangle.
    const QPointer<MainViewModel> alive(vm);
    // Held until the coroutine ends, so a rollback is also finished before the next toggle gets
    // its turn.
    const core::AsyncMutex::Lock turn = co_await InterfaceToggleQueue::queue().lock();
    // Checked after the wait, because a preview mode toggle ahead in the queue may have switched
    // the mode or the view model may have gone.
    if (!alive || settings::ui().PreviewMode)
        co_return;
    core::UserSettings& stored = settings::live();
    // Read once the turn is held; read earlier, it could be a value that the toggle ahead was
    // still about to change.
    const bool before = (stored.*setting.get)();
    try {
        QCoro::Task<void> run = steps(vm);
        // Awaited inside the try because an exception thrown in the steps is rethrown at this
        // point.
        co_await std::move(run);
    } catch (...) {
        (stored.*setting.set)(before);
        // The setting is restored even without a view model. The whole handler is synchronous,
        // since C++ doesn't allow co_await in a catch block.
        if (alive) {
            // Has to follow the restored setting, because it computes the visible state from the
            // current settings.
            PreviewModeLogic::ApplyInitialState(vm);
            refreshMenuTexts(vm);
        }
        throw;
    }
}

// Contains no suspension point, so the view model can't be destroyed between these changes by
// other work on the same thread.
QCoro::Task<void> hideInterface(MainViewModel* vm)
{
    MainWindowViewModel* window = vm->MainWindow();
    GalleryViewModel* gallery = vm->Gallery();
    window->setIsUIShown(false);
    settings::live().setShowInterface(false);
    window->setAreHiddenUiShortcutsVisible(true);
    window->setAreOverlayWindowControlsVisible(true);
    window->setIsTopToolbarShown(false);
    window->setIsBottomToolbarShown(false);
    vm->Translation()->setIsShowingUI(ServiceCalls::Text("ShowUI"));
    vm->HoverbarViewModel()->setIsHoverbarVisible(settings::ui().ShowHoverNavigationBar);
    // While the full gallery is open, the bottom gallery's mode and flag stay as they are.
    if (!ServiceCalls::IsFullGalleryOpen(vm)) {
        // The gallery stays in the hidden interface when the user keeps it there and has it on at all.
        if (settings::gallery().ShowBottomGalleryInHiddenUI && settings::gallery().IsBottomGalleryShown) {
            gallery->setIsBottomGalleryShown(true);
        } else {
            gallery->setGalleryMode(GalleryMode::Closed);
            // Closed is set first and replaced by BottomToClosed when the gallery still takes up
            // height; with a height of 0 it stays Closed.
            if (gallery->GalleryViewHeight() > 0)
                gallery->setGalleryMode(GalleryMode::BottomToClosed);
            gallery->setIsBottomGalleryShown(false);
        }
    }
    co_return;
}

// Counterpart of hideInterface, also without a suspension point. It brings back the bottom bar,
// hover bar and gallery according to their own settings, not unconditionally.
QCoro::Task<void> showInterface(MainViewModel* vm)
{
    MainWindowViewModel* window = vm->MainWindow();
    GalleryViewModel* gallery = vm->Gallery();
    window->setIsUIShown(true);
    window->setIsTopToolbarShown(true);
    vm->Translation()->setIsShowingUI(ServiceCalls::Text("HideUI"));
    // The bottom bar wins over the hover bar: with ShowBottomNavBar on, the hover bar is hidden
    // even if ShowHoverNavigationBar is on.
    if (settings::ui().ShowBottomNavBar) {
        window->setIsBottomToolbarShown(true);
        window->setBottombarHeight(core::kBottombarHeight);
        vm->HoverbarViewModel()->setIsHoverbarVisible(false);
    } else {
        vm->HoverbarViewModel()->setIsHoverbarVisible(settings::ui().ShowHoverNavigationBar);
    }
    settings::live().setShowInterface(true);
    window->setAreHiddenUiShortcutsVisible(false);
    window->setAreOverlayWindowControlsVisible(false);
    // Written again because ApplyInitialState may last have set the height from a state computed
    // with the interface hidden.
    window->setTitlebarHeight(core::kTitlebarHeight);
    if (!ServiceCalls::IsFullGalleryOpen(vm)) {
        // Three cases: gallery switched off, so hide it; switched on but nothing to navigate, so
        // just set the flag; switched on with navigation possible, so open it if needed and start
        // loading.
        if (!settings::gallery().IsBottomGalleryShown) {
            gallery->setIsBottomGalleryShown(false);
        } else if (!ServiceCalls::CanNavigate(vm)) {
            gallery->setIsBottomGalleryShown(true);
        } else {
            // A gallery that already has height isn't reopened. Otherwise the mode is put to
            // Closed first, so that opening starts from a known mode.
            if (gallery->GalleryViewHeight() <= 0) {
                gallery->setGalleryMode(GalleryMode::Closed);
                gallery->OpenBottomGallery();
            }
            ServiceCalls::StartGalleryLoad(vm);
            gallery->setIsBottomGalleryShown(true);
        }
    }
    co_return;
}

// Picks the direction from ShowInterface; the chosen coroutine flips that setting itself.
QCoro::Task<void> toggleUISteps(MainViewModel* vm)
{
    const QPointer<MainViewModel> alive(vm);
    QCoro::Task<void> change = settings::ui().ShowInterface ? hideInterface(vm) : showInterface(vm);
    co_await std::move(change);
    // A view model gone meanwhile is left alone; the changed setting is written all the same.
    if (alive) {
        MenuManager::CloseMenus(vm);
        QCoro::Task<void> size = ServiceCalls::SetSizeAsync(vm);
        co_await std::move(size);
    }
    // Saving comes last, so the flipped setting is what gets written, and an exception here still
    // makes runToggle roll back.
    QCoro::Task<void> save = ServiceCalls::SaveSettingsAsync();
    co_await std::move(save);
}

// Keeps the bottom bar and hover bar from showing together. With both settings on, switching the
// bottom bar off shows the hover bar, and switching it on again hides it.
QCoro::Task<void> toggleBottomToolbarSteps(MainViewModel* vm)
{
    MainWindowViewModel* window = vm->MainWindow();
    if (settings::ui().ShowBottomNavBar) {
        window->setIsBottomToolbarShown(false);
        settings::live().setShowBottomNavBar(false);
        vm->Translation()->setIsShowingBottomToolbar(ServiceCalls::Text("ShowBottomToolbar"));
        vm->HoverbarViewModel()->setIsHoverbarVisible(settings::ui().ShowHoverNavigationBar);
    } else {
        window->setIsBottomToolbarShown(true);
        settings::live().setShowBottomNavBar(true);
        window->setBottombarHeight(core::kBottombarHeight);
        vm->Translation()->setIsShowingBottomToolbar(ServiceCalls::Text("HideBottomToolbar"));
        vm->HoverbarViewModel()->setIsHoverbarVisible(false);
    }
    // The call that isn't awaited keeps the save as the single suspension point. The view model
    // isn't used after it, so no guard is needed here.
    ServiceCalls::SetSize(vm);
    QCoro::Task<void> save = ServiceCalls::SaveSettingsAsync();
    co_await std::move(save);
}

// Flips the setting first, then derives the gallery's visibility from the new value.
QCoro::Task<void> toggleBottomGalleryInHiddenUISteps(MainViewModel* vm)
{
    settings::live().setShowBottomGalleryInHiddenUI(!settings::live().ShowBottomGalleryInHiddenUI());
    const core::Gallery& gallerySettings = settings::gallery();
    GalleryViewModel* gallery = vm->Gallery();
    // With ShowInterface false, the flipped setting true and IsBottomGalleryShown true, this gives
    // true. With the interface shown, the flip makes no difference to the result.
    const bool shown = (settings::ui().ShowInterface || gallerySettings.ShowBottomGalleryInHiddenUI)
        && gallerySettings.IsBottomGalleryShown;
    gallery->setIsBottomGalleryShown(shown);
    const QPointer<MainViewModel> alive(vm);
    QCoro::Task<void> size = ServiceCalls::SetSizeAsync(vm);
    co_await std::move(size);
    // The guard is tested first because gallery was obtained from the view model and mustn't be
    // touched once that is gone. The flag is read again since it may have changed during the wait.
    if (alive && gallery->IsBottomGalleryShown())
        gallery->setGalleryMode(GalleryMode::ClosedToBottom);
    QCoro::Task<void> save = ServiceCalls::SaveSettingsAsync();
    co_await std::move(save);
}

// Changes no layout, so unlike the other toggles it neither resizes the window nor sets a
// visibility flag.
QCoro::Task<void> toggleFadeInButtonsSteps(MainViewModel* vm)
{
    const bool shown = !settings::live().ShowAltInterfaceButtons();
    settings::live().setShowAltInterfaceButtons(shown);
    vm->Translation()->setIsShowingFadingUIButtons(
        ServiceCalls::Text(shown ? "DisableFadeInButtonsOnHover" : "ShowFadeInButtonsOnHover"));
    QCoro::Task<void> save = ServiceCalls::SaveSettingsAsync();
    co_await std::move(save);
}

QCoro::Task<void> toggleHoverNavigationBarSteps(MainViewModel* vm)
{
    UIHelper::AddHoverBar(vm);
    // One local drives the setting, the menu text and the bar's visibility, so the three can't
    // disagree.
    const bool shown = !settings::live().ShowHoverNavigationBar();
    settings::live().setShowHoverNavigationBar(shown);
    vm->Translation()->setIsShowingHoverNavigationBar(
        ServiceCalls::Text(shown ? "HideHoverNavigationBar" : "ShowHoverNavigationBar"));
    vm->HoverbarViewModel()->setIsHoverbarVisible(shown);
    QCoro::Task<void> save = ServiceCalls::SaveSettingsAsync();
    co_await std::move(save);
}

using S = core::UserSettings;
// Each pair has to name the setting that its steps flip; with a different one, a rollback would
// leave the flipped setting in place.
constexpr Setting kShowInterface { &S::ShowInterface, &S::setShowInterface };
constexpr Setting kShowBottomNavBar { &S::ShowBottomNavBar, &S::setShowBottomNavBar };
constexpr Setting kShowBottomGalleryInHiddenUI { &S::ShowBottomGalleryInHiddenUI, &S::setShowBottomGalleryInHiddenUI };
constexpr Setting kShowAltInterfaceButtons { &S::ShowAltInterfaceButtons, &S::setShowAltInterfaceButtons };
constexpr Setting kShowHoverNavigationBar { &S::ShowHoverNavigationBar, &S::setShowHoverNavigationBar };

} // namespace

// Not a coroutine itself: it hands back runToggle's task, which also deals with a null view model.
QCoro::Task<void> HideInterfaceLogic::ToggleUI(MainViewModel* vm)
{
    return runToggle(vm, &toggleUISteps, kShowInterface);
}

// On a rollback the hover bar is worked out again together with the bottom bar.
QCoro::Task<void> HideInterfaceLogic::ToggleBottomToolbar(MainViewModel* vm)
{
    return runToggle(vm, &toggleBottomToolbarSteps, kShowBottomNavBar);
}

QCoro::Task<void> HideInterfaceLogic::ToggleBottomGalleryShownInHiddenUI(MainViewModel* vm)
{
    return runToggle(vm, &toggleBottomGalleryInHiddenUISteps, kShowBottomGalleryInHiddenUI);
}

QCoro::Task<void> HideInterfaceLogic::ToggleFadeInButtonsOnHover(MainViewModel* vm)
{
    return runToggle(vm, &toggleFadeInButtonsSteps, kShowAltInterfaceButtons);
}

// A rollback resets the setting, the text and the visibility, but doesn't remove a hover bar that
// was added.
QCoro::Task<void> HideInterfaceLogic::ToggleHoverNavigationBar(MainViewModel* vm)
{
    return runToggle(vm, &toggleHoverNavigationBarSteps, kShowHoverNavigationBar);
}

} // namespace mervane::ui
