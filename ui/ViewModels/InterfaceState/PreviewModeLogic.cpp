/*
 * Derives the visible interface from the settings and pushes it into the view models, and decides
 * which command names preview mode refuses. ToggleAsync takes the turn shared with the other
 * interface toggles, flips the setting and then runs toggleSteps, which lays out the gallery and
 * window for the new mode. The flip has to come first, because ApplyInitialState and the
 * visibility queries read the current settings instead of taking the mode as an argument. If a
 * step or the save throws, the old value is put back and applied again.
 */
#include "ui/ViewModels/InterfaceState/PreviewModeLogic.h"

#include "core/Config/Rules/InterfaceState.h"
#include "core/Platform/IPlatformWindowService.h"
#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/InterfaceState/InterfaceToggleQueue.h"
#include "ui/ViewModels/InterfaceState/MenuManager.h"
#include "ui/ViewModels/InterfaceState/ServiceCalls.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/Services/IGalleryService.h"

#include <QPointer>
#include <QSet>

namespace mervane::ui {
namespace {

// Built once on the first call and shared afterwards. Lookups compare whole names with case, so an
// entry has to match the command's name exactly.
const QSet<QString>& blockedFunctionNames()
{
    static const QSet<QString> names {
        QStringLiteral("ToggleGallery"),
        QStringLiteral("EffectsWindow"),
        QStringLiteral("ResizeWindow"),
        QStringLiteral("SettingsWindow"),
        QStringLiteral("KeybindingsWindow"),
        QStringLiteral("BatchResizeWindow"),
        QStringLiteral("ConvertWindow"),
        QStringLiteral("OpenWith"),
        QStringLiteral("Save"),
        QStringLiteral("SaveAs"),
        QStringLiteral("Print"),
        QStringLiteral("CopyBase64"),
        QStringLiteral("DuplicateFile"),
        QStringLiteral("CutFile"),
        QStringLiteral("Paste"),
        QStringLiteral("DeleteFile"),
        QStringLiteral("DeleteFilePermanently"),
        QStringLiteral("Rename"),
        QStringLiteral("ShowFileProperties"),
        QStringLiteral("ShowSettingsFile"),
        QStringLiteral("ShowKeybindingsFile"),
        QStringLiteral("SortFilesByName"),
        QStringLiteral("SortFilesByCreationTime"),
        QStringLiteral("SortFilesByLastAccessTime"),
        QStringLiteral("SortFilesByLastWriteTime"),
        QStringLiteral("SortFilesBySize"),
        QStringLiteral("SortFilesByExtension"),
        QStringLiteral("SortFilesRandomly"),
        QStringLiteral("SortFilesAscending"),
        QStringLiteral("SortFilesDescending"),
        QStringLiteral("ResizeImage"),
        QStringLiteral("Crop"),
        QStringLiteral("Flip"),
        QStringLiteral("OptimizeImage"),
        QStringLiteral("Set0Star"),
        QStringLiteral("Set1Star"),
        QStringLiteral("Set2Star"),
        QStringLiteral("Set3Star"),
        QStringLiteral("Set4Star"),
        QStringLiteral("Set5Star"),
        QStringLiteral("SetAsLockScreen"),
        QStringLiteral("SetAsLockscreenCentered"),
        QStringLiteral("SetAsWallpaper"),
        QStringLiteral("SetAsWallpaperFitted"),
        QStringLiteral("SetAsWallpaperStretched"),
        QStringLiteral("SetAsWallpaperFilled"),
        QStringLiteral("SetAsWallpaperCentered"),
        QStringLiteral("SetAsWallpaperTiled"),
        QStringLiteral("SideBySide"),
        QStringLiteral("GalleryClick"),
        QStringLiteral("ColorPicker"),
    };
    return names;
}

// Takes a fresh snapshot of the settings on each call, so a setting flipped just before is already
// included.
core::InterfaceStateInputs currentInputs()
{
    const core::UIProperties& ui = settings::ui();
    core::InterfaceStateInputs in;
    in.PreviewMode = ui.PreviewMode;
    in.ShowInterface = ui.ShowInterface;
    in.ShowBottomNavBar = ui.ShowBottomNavBar;
    in.ShowHoverNavigationBar = ui.ShowHoverNavigationBar;
    in.IsBottomGalleryShown = settings::gallery().IsBottomGalleryShown;
    in.ShowBottomGalleryInHiddenUI = settings::gallery().ShowBottomGalleryInHiddenUI;
    in.IsShowingZoomPreviewer = settings::zoom().IsShowingZoomPreviewer;
    in.Fullscreen = settings::window().Fullscreen;
    return in;
}

// The steps of a toggle after the setting was flipped; `wasOn` is the mode before. They end early
// when the view model goes meanwhile.
QCoro::Task<void> toggleSteps(MainViewModel* vm, bool wasOn)
{
    // Every await below may outlive the view model, so this guard is tested before vm is used
    // again.
    const QPointer<MainViewModel> alive(vm);
    // Either service may be null; the steps that need it are then skipped and the rest still runs.
    core::IPlatformWindowService* window = vm->PlatformWindowService();
    IGalleryService* gallery = vm->galleryService();
    const bool entering = !wasOn;

    // Leaving preview mode restores the window before the layout is applied. Either sign of full
    // screen is enough, the stored setting or the view model's flag.
    if (!entering && window && (settings::window().Fullscreen || vm->MainWindow()->IsFullscreen())) {
        QCoro::Task<void> restore = window->Restore();
        co_await std::move(restore);
        if (!alive)
            co_return;
    }
    if (entering && gallery) {
        if (ServiceCalls::IsFullGalleryOpen(vm))
            gallery->CloseGallery();
        // The cancellation is awaited before Clear, so the gallery isn't emptied while its load is
        // still being stopped.
        QCoro::Task<void> cancel = gallery->CancelGalleryLoadAsync();
        co_await std::move(cancel);
        // Ends just these steps; ToggleAsync goes on to save the new mode.
        if (!alive)
            co_return;
        gallery->Clear();
    }
    // Relies on ToggleAsync having flipped PreviewMode already, since the state is computed from
    // the settings.
    PreviewModeLogic::ApplyInitialState(vm);
    // Entering preview mode cleared the gallery, so on the way out it has to be opened and loaded
    // again; ApplyInitialState sets just its visible flag.
    if (!entering && settings::gallery().IsBottomGalleryShown && ServiceCalls::CanNavigate(vm)) {
        vm->Gallery()->OpenBottomGallery();
        ServiceCalls::StartGalleryLoad(vm);
    }
    MenuManager::CloseMenus(vm);
    QCoro::Task<void> size = ServiceCalls::SetSizeAsync(vm);
    co_await std::move(size);
    if (alive && window) {
        // Comes after the size has been set. With wasOn false, entering is true and the window
        // goes to full screen; with wasOn true it is maximized.
        QCoro::Task<void> mode = entering ? window->Fullscreen(false) : window->Maximize(false);
        co_await std::move(mode);
    }
}

} // namespace

// Works from its arguments alone and reads no settings, so any combination can be computed without
// changing the running state. The zoom previewer and full screen inputs keep their defaults, and
// the computed bar heights aren't passed on.
PreviewModeUiState PreviewModeLogic::CalculateUiState(bool previewMode, bool showInterface, bool showBottomNavBar,
    bool showHoverNavigationBar, bool isBottomGalleryShown, bool showBottomGalleryInHiddenUI)
{
    core::InterfaceStateInputs in;
    in.PreviewMode = previewMode;
    in.ShowInterface = showInterface;
    in.ShowBottomNavBar = showBottomNavBar;
    in.ShowHoverNavigationBar = showHoverNavigationBar;
    in.IsBottomGalleryShown = isBottomGalleryShown;
    in.ShowBottomGalleryInHiddenUI = showBottomGalleryInHiddenUI;
    const core::InterfaceState state = core::computeInterfaceState(in);
    PreviewModeUiState result;
    result.InterfaceVisible = state.InterfaceVisible;
    result.BottomToolbarVisible = state.BottomToolbarVisible;
    result.HoverBarVisible = state.HoverBarVisible;
    result.BottomGalleryVisible = state.BottomGalleryVisible;
    result.HiddenUiShortcutsVisible = state.HiddenUiShortcutsVisible;
    result.OverlayWindowControlsVisible = state.OverlayWindowControlsVisible;
    return result;
}

bool PreviewModeLogic::IsInterfaceVisible()
{
    return !settings::ui().PreviewMode && settings::ui().ShowInterface;
}

// With preview mode off, the gallery on, the interface hidden and ShowBottomGalleryInHiddenUI
// true, the result is true; switching preview mode on makes it false whatever the rest says.
bool PreviewModeLogic::IsBottomGalleryVisible()
{
    const core::Gallery& gallery = settings::gallery();
    return !settings::ui().PreviewMode && gallery.IsBottomGalleryShown
        && (settings::ui().ShowInterface || gallery.ShowBottomGalleryInHiddenUI);
}

bool PreviewModeLogic::IsBlockedFunctionName(const QString& name)
{
    return blockedFunctionNames().contains(name);
}

// With previewMode true, "Crop" gives false and a name not in the set gives true, so an unknown or
// empty name isn't refused here.
bool PreviewModeLogic::IsShortcutFunctionAllowed(const QString& name, bool previewMode)
{
    return !previewMode || !IsBlockedFunctionName(name);
}

bool PreviewModeLogic::IsCommandAllowed(const QString& name)
{
    return IsShortcutFunctionAllowed(name, settings::ui().PreviewMode);
}

// Overwrites the view models' flags and heights from one computed state and does nothing for a
// null view model. It never suspends, so the toggles can also call it from their catch blocks.
void PreviewModeLogic::ApplyInitialState(MainViewModel* vm)
{
    if (!vm)
        return;
    const core::InterfaceState state = core::computeInterfaceState(currentInputs());
    MainWindowViewModel* window = vm->MainWindow();
    window->setIsUIShown(state.InterfaceVisible);
    window->setIsTopToolbarShown(state.InterfaceVisible);
    window->setIsBottomToolbarShown(state.BottomToolbarVisible);
    window->setAreHiddenUiShortcutsVisible(state.HiddenUiShortcutsVisible);
    window->setAreOverlayWindowControlsVisible(state.OverlayWindowControlsVisible);
    window->setTitlebarHeight(state.TitlebarHeight);
    window->setBottombarHeight(state.BottombarHeight);
    vm->HoverbarViewModel()->setIsHoverbarVisible(state.HoverBarVisible);
    vm->Gallery()->setIsBottomGalleryShown(state.BottomGalleryVisible);
    window->setIsZoomPreviewerVisible(state.ZoomPreviewerVisible);
    // Just the hidden case sets the mode. When the gallery should show, opening it is left to the
    // caller, as toggleSteps does.
    if (!state.BottomGalleryVisible)
        vm->Gallery()->setGalleryMode(GalleryMode::Closed);
}

QCoro::Task<void> PreviewModeLogic::ToggleAsync(MainViewModel* vm)
{
    if (!vm)
        co_return;
    const QPointer<MainViewModel> alive(vm);
    const core::AsyncMutex::Lock turn = co_await InterfaceToggleQueue::queue().lock();
    // The view model may have gone while waiting for the turn; nothing has been changed yet, so
    // there is nothing to undo.
    if (!alive)
        co_return;
    // Read after the turn is obtained. Of two quick toggles starting from false, the first sets
    // true and the second then reads true and sets false; read before the wait, both would set
    // true.
    const bool wasOn = settings::live().PreviewMode();
    settings::live().setPreviewMode(!wasOn);
    try {
        QCoro::Task<void> steps = toggleSteps(vm, wasOn);
        co_await std::move(steps);
        // The new mode is written, also when the view model went meanwhile.
        QCoro::Task<void> save = ServiceCalls::SaveSettingsAsync();
        // Inside the try, so an exception from the save also brings the old mode back.
        co_await std::move(save);
    } catch (...) {
        // No half-switched mode: the setting and the view models go back to where they were.
        settings::live().setPreviewMode(wasOn);
        // The setting is put back either way; the view models can follow it only if they still
        // exist.
        if (alive)
            ApplyInitialState(vm);
        throw;
    }
}

} // namespace mervane::ui
