/*
 * Switches settings in two layers: the TurnOn and TurnOff steps write the live setting and push
 * its consequences to the view models and services, while the toggles pick the step opposite to
 * the current value, or flip the value themselves, and then save. ResetSettings reuses the steps
 * through followDefaults to bring a running window to the defaults. Coroutines that touch the view
 * model after a wait hold it in a QPointer, since it may be destroyed meanwhile. A null view model
 * makes the public methods return without effect.
 */
#include "ui/ViewModels/InterfaceState/SettingsUpdater.h"

#include "core/Localization/LanguageErrors.h"
#include "core/Localization/LanguageSettingsBridge.h"
#include "core/Localization/LanguageUpdater.h"
#include "core/Platform/IPlatformWindowService.h"
#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/InterfaceState/PreviewModeLogic.h"
#include "ui/ViewModels/InterfaceState/ServiceCalls.h"
#include "ui/ViewModels/InterfaceState/TooltipHelper.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/Services/IImageDisplayService.h"
#include "ui/ViewModels/Services/INavigationService.h"
#include "ui/ViewModels/Services/IThemeService.h"

#include <QPointer>

#include <cmath>
#include <limits>

namespace mervane::ui {
namespace {

constexpr double kScrollBarMargin = 30;
const QString kUniformToFill = QStringLiteral("UniformToFill");
// ScanEyeImage goes with CtrlZoom off and LeftRightArrowsImage with it on. InitializeSettings,
// TurnOnCtrlZoom and TurnOffCtrlZoom must keep the same pairing, or the icon at start-up would
// contradict the one after a toggle.
const QString kScanEyeImage = QStringLiteral("ScanEyeImage");
const QString kLeftRightArrowsImage = QStringLiteral("LeftRightArrowsImage");

// Replaces only modes that are empty or consist of white space, so a mode already chosen survives.
// Each gallery is tested by itself: one may be filled while the other is kept.
void fillBlankStretchModes()
{
    core::UserSettings& stored = settings::live();
    if (stored.BottomGalleryStretchMode().trimmed().isEmpty())
        stored.setBottomGalleryStretchMode(kUniformToFill);
    if (stored.FullGalleryStretchMode().trimmed().isEmpty())
        stored.setFullGalleryStretchMode(kUniformToFill);
}

// The taskbar shows the position of the current image when navigation is possible and the user wants
// the taskbar progress; otherwise it is cleared.
void refreshTaskbarProgress(MainViewModel* vm)
{
    core::IPlatformWindowService* window = vm->PlatformWindowService();
    if (!window)
        return;
    // Cleared first in every case, so that no old position stays when the setting is off or
    // navigation is impossible.
    window->StopTaskbarProgress();
    if (settings::ui().IsTaskbarProgressEnabled && ServiceCalls::CanNavigate(vm))
        window->SetTaskbarProgress(ServiceCalls::GetCurrentIndex(vm), ServiceCalls::GetCount(vm));
}

// A drawn size as a whole pixel count: truncated; not a number gives 0, beyond the int range the limit.
int wholePixels(double value)
{
    // Must come before the range tests: comparisons with a NaN are false, so it would fall through
    // to the cast, whose result is then undefined.
    if (std::isnan(value))
        return 0;
    // Converting a double outside the int range is undefined, so both ends are clamped before the
    // cast: 3e9 gives 2147483647, while 1919.7 passes and is cut to 1919.
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// The shared body of TurnOnScroll and TurnOffScroll. It changes the scroll bar, the menu text, the
// stored setting and the right margin together but does not recompute the window size;
// ToggleScroll and followDefaults call SetSize afterwards.
void setScroll(MainViewModel* vm, bool on)
{
    if (!vm)
        return;
    vm->MainWindow()->setToggleScrollBarVisibility(
        on ? MainWindowViewModel::ScrollBarVisibility::Visible : MainWindowViewModel::ScrollBarVisibility::Disabled);
    vm->Translation()->setIsScrolling(ServiceCalls::Text(on ? "ScrollingEnabled" : "ScrollingDisabled"));
    settings::live().setScrollEnabled(on);
    // The controls on the right keep clear of the vertical scroll bar.
    vm->MainWindow()->setRightControlOffSetMargin(on ? Thickness { 0, 0, kScrollBarMargin, 0 } : Thickness {});
}

void setTouchpad(MainViewModel* vm, bool on)
{
    if (!vm)
        return;
    settings::live().setIsUsingTouchPad(on);
    vm->Translation()->setIsUsingTouchpad(ServiceCalls::Text(on ? "UsingTouchpad" : "UsingMouse"));
}

// Stores the setting and, when there is a list to navigate, reloads the file list and then the
// title. Without navigation only the setting changes.
QCoro::Task<void> setSubdirectories(MainViewModel* vm, bool on)
{
    if (!vm)
        co_return;
    // A QCoro task runs at once up to its first suspension, so the setting is already stored when
    // the call returns, and before the reload begins.
    settings::live().setIncludeSubDirectories(on);
    if (ServiceCalls::CanNavigate(vm)) {
        const QPointer<MainViewModel> alive(vm);
        QCoro::Task<void> reload = vm->navigationService()->ReloadFileListAsync();
        co_await std::move(reload);
        // The reload may outlast the view model, and the raw pointer would then dangle; the title
        // is refreshed only after the new list is in place.
        if (alive)
            ServiceCalls::SetTitle(vm);
    }
}

// The view models follow the default settings; ends early when the view model goes meanwhile.
QCoro::Task<void> followDefaults(MainViewModel* vm)
{
    // To be tested after each wait before vm is used again; a new co_await in this function needs
    // the same test behind it.
    const QPointer<MainViewModel> alive(vm);
    if (IThemeService* theme = vm->themeService())
        theme->DetermineTheme(false);
    SettingsUpdater::TurnOffUsingTouchpad(vm);
    // The gallery heights are those of a first start until a size is chosen.
    vm->Gallery()->GalleryItem()->useStoredSizes(false);
    fillBlankStretchModes();
    QCoro::Task<void> subdirectories = SettingsUpdater::TurnOffSubdirectories(vm);
    co_await std::move(subdirectories);
    if (!alive)
        co_return;
    // These steps, like those for the touchpad, subdirectories and looping, write false whatever
    // ResetDefaults stored. Only the wheel mode is read back from the settings and applied as
    // found, so a changed default for one of the others would be overridden here.
    SettingsUpdater::TurnOffSideBySide(vm);
    SettingsUpdater::TurnOffScroll(vm);
    // The wheel mode, the background and the interface language are those of a first start too.
    if (settings::zoom().CtrlZoom)
        SettingsUpdater::TurnOnCtrlZoom(vm);
    else
        SettingsUpdater::TurnOffCtrlZoom(vm);
    if (IThemeService* theme = vm->themeService())
        theme->SetBackground();
    SettingsUpdater::TurnOffLooping(vm);
    // Copied out before the wait, so that the callback needs neither vm nor its model when the
    // language update calls it.
    const int scaleX = vm->Orvixer()->ScaleX();
    // Only a missing languages folder is absorbed here. Any other exception leaves through
    // ResetSettings, which tidies the window and passes it on.
    try {
        QCoro::Task<> language = core::LanguageUpdater::UpdateLanguageAsync(
            vm->Translation(),
            [scaleX] {
                return core::LanguageSettingsBridge::stateValuesFrom(core::SettingsManager::Settings(), scaleX);
            },
            false);
        co_await std::move(language);
    } catch (const core::LanguagesDirectoryError&) {
        // Without a languages folder the texts stay as they are.
    }
    if (!alive)
        co_return;
    PreviewModeLogic::ApplyInitialState(vm);
    refreshTaskbarProgress(vm);
    // Comes last, so that the size is computed once more with the side-by-side, scroll and preview
    // states already settled.
    ServiceCalls::SetSize(vm);
}

} // namespace

void SettingsUpdater::InitializeSettings(MainViewModel* vm)
{
    if (!vm)
        return;
    vm->MainWindow()->GetAndSetWindowMinSize(vm);
    vm->MainWindow()->setIsFullscreen(settings::window().Fullscreen);
    // The wheel-zoom entries show the mode's icon from the first opening of a menu.
    vm->MainWindow()->setChangeCtrlZoomImage(settings::zoom().CtrlZoom ? kLeftRightArrowsImage : kScanEyeImage);
    PreviewModeLogic::ApplyInitialState(vm);
}

// Stored tile sizes count only when a settings file was read. On a first start the sizes are left
// unused and blank stretch modes are filled in, the same state that followDefaults restores on a
// reset.
void SettingsUpdater::ValidateGallerySettings(MainViewModel* vm, bool settingsFileRead)
{
    // The tile heights follow the stored sizes by themselves once these apply (GalleryItemViewModel).
    if (!vm)
        return;
    vm->Gallery()->GalleryItem()->useStoredSizes(settingsFileRead);
    if (!settingsFileRead)
        fillBlankStretchModes();
}

// Replaces the settings in memory, lets the window follow them, then saves. A failure at any step
// still takes the indicator down and reaches the caller.
QCoro::Task<void> SettingsUpdater::ResetSettings(MainViewModel* vm)
{
    if (!vm)
        co_return;
    const QPointer<MainViewModel> alive(vm);
    vm->MainWindow()->setIsLoadingIndicatorShown(true);
    try {
        // Must precede followDefaults, which reads the wheel mode and the language values from the
        // settings and fills in stretch modes left blank.
        core::SettingsManager::ResetDefaults();
        QCoro::Task<void> following = followDefaults(vm);
        co_await std::move(following);
        // The defaults are written, also when the view model went meanwhile.
        QCoro::Task<void> save = ServiceCalls::SaveSettingsAsync();
        co_await std::move(save);
    } catch (...) {
        // An exception in followDefaults skips the save, so the defaults are then in memory but
        // not yet written. The window gets its title back and loses the indicator if it still
        // exists.
        if (alive) {
            ServiceCalls::SetTitle(vm);
            vm->MainWindow()->setIsLoadingIndicatorShown(false);
        }
        // Rethrows the original exception to whoever awaits the reset, also when the view model is
        // gone.
        throw;
    }
    if (!alive)
        co_return;
    ServiceCalls::SetTitle(vm);
    vm->MainWindow()->setIsLoadingIndicatorShown(false);
}

QCoro::Task<void> SettingsUpdater::ToggleUsingTouchpad(MainViewModel* vm)
{
    if (!vm)
        co_return;
    if (settings::zoom().IsUsingTouchPad)
        TurnOffUsingTouchpad(vm);
    else
        TurnOnUsingTouchpad(vm);
    QCoro::Task<void> save = ServiceCalls::SaveSettingsAsync();
    co_await std::move(save);
}

QCoro::Task<void> SettingsUpdater::ToggleSubdirectories(MainViewModel* vm)
{
    if (!vm)
        co_return;
    // Either step reloads the file list before it completes, so the save waits for the reload, and
    // a reload that throws leaves the new value in memory unsaved. Nothing touches vm after this
    // wait, so no QPointer is needed.
    QCoro::Task<void> change
        = settings::sorting().IncludeSubDirectories ? TurnOffSubdirectories(vm) : TurnOnSubdirectories(vm);
    co_await std::move(change);
    QCoro::Task<void> save = ServiceCalls::SaveSettingsAsync();
    co_await std::move(save);
}

QCoro::Task<void> SettingsUpdater::ToggleStretch(MainViewModel* vm)
{
    if (!vm)
        co_return;
    // The new value is stored before the resize is started, and the resize is awaited before the
    // save.
    settings::live().setStretchImage(!settings::live().StretchImage());
    QCoro::Task<void> size = ServiceCalls::SetSizeAsync(vm);
    co_await std::move(size);
    QCoro::Task<void> save = ServiceCalls::SaveSettingsAsync();
    co_await std::move(save);
}

QCoro::Task<void> SettingsUpdater::ToggleTaskbarProgress(MainViewModel* vm)
{
    if (!vm)
        co_return;
    core::UserSettings& stored = settings::live();
    stored.setIsTaskbarProgressEnabled(!stored.IsTaskbarProgressEnabled());
    if (core::IPlatformWindowService* window = vm->PlatformWindowService()) {
        // Reads the value just written, so this is the new state. Switching on with nothing to
        // navigate leaves the taskbar as it is.
        if (!stored.IsTaskbarProgressEnabled())
            window->StopTaskbarProgress();
        else if (ServiceCalls::CanNavigate(vm))
            window->SetTaskbarProgress(ServiceCalls::GetCurrentIndex(vm), ServiceCalls::GetCount(vm));
    }
    QCoro::Task<void> save = ServiceCalls::SaveSettingsAsync();
    co_await std::move(save);
}

QCoro::Task<void> SettingsUpdater::ToggleConstrainBackgroundColor(MainViewModel* vm)
{
    if (!vm)
        co_return;
    core::UserSettings& stored = settings::live();
    stored.setIsConstrainBackgroundColorEnabled(!stored.IsConstrainBackgroundColorEnabled());
    if (IThemeService* theme = vm->themeService())
        theme->SetBackground();
    QCoro::Task<void> save = ServiceCalls::SaveSettingsAsync();
    co_await std::move(save);
}

QCoro::Task<void> SettingsUpdater::ToggleOpeningInSameWindow(MainViewModel* vm)
{
    if (!vm)
        co_return;
    core::UserSettings& stored = settings::live();
    INavigationService* navigation = vm->navigationService();
    // The navigation service is told before the flag is stored, in both directions. Without that
    // service only the stored flag changes.
    if (stored.OpenInSameWindow()) {
        // The pipe server keeps running; it hands the next path to a new process instead.
        if (navigation)
            navigation->SetOpenInSameWindow(false);
        stored.setOpenInSameWindow(false);
    } else {
        if (navigation)
            navigation->StartListeningForArguments();
        stored.setOpenInSameWindow(true);
    }
    QCoro::Task<void> save = ServiceCalls::SaveSettingsAsync();
    co_await std::move(save);
}

QCoro::Task<void> SettingsUpdater::ToggleFileHistory(MainViewModel* vm)
{
    if (!vm)
        co_return;
    const bool enabled = !settings::live().IsFileHistoryEnabled();
    settings::live().setIsFileHistoryEnabled(enabled);
    vm->Translation()->setToggleFileHistory(ServiceCalls::Text(enabled ? "FileHistoryEnabled" : "FileHistoryDisabled"));
    QCoro::Task<void> save = ServiceCalls::SaveSettingsAsync();
    co_await std::move(save);
}

QCoro::Task<void> SettingsUpdater::ToggleSideBySide(MainViewModel* vm)
{
    if (!vm)
        co_return;
    // Switching on waits for the next image to be loaded, whereas switching off completes at once.
    // The save follows even when no second image could be shown.
    if (settings::imageScaling().ShowImageSideBySide) {
        TurnOffSideBySide(vm);
    } else {
        QCoro::Task<void> turnOn = TurnOnSideBySide(vm);
        co_await std::move(turnOn);
    }
    QCoro::Task<void> save = ServiceCalls::SaveSettingsAsync();
    co_await std::move(save);
}

QCoro::Task<void> SettingsUpdater::ToggleScroll(MainViewModel* vm)
{
    if (!vm)
        co_return;
    if (settings::zoom().ScrollEnabled)
        TurnOffScroll(vm);
    else
        TurnOnScroll(vm);
    // setScroll leaves the size alone, so the layout is recomputed here, after the scroll bar
    // state has changed.
    ServiceCalls::SetSize(vm);
    QCoro::Task<void> save = ServiceCalls::SaveSettingsAsync();
    co_await std::move(save);
}

QCoro::Task<void> SettingsUpdater::ToggleCtrlZoom(MainViewModel* vm)
{
    if (!vm)
        co_return;
    if (settings::zoom().CtrlZoom)
        TurnOffCtrlZoom(vm);
    else
        TurnOnCtrlZoom(vm);
    QCoro::Task<void> save = ServiceCalls::SaveSettingsAsync();
    co_await std::move(save);
}

QCoro::Task<void> SettingsUpdater::ToggleLooping(MainViewModel* vm)
{
    if (!vm)
        co_return;
    const bool looping = !settings::live().Looping();
    settings::live().setLooping(looping);
    // Looked up once for both the menu and the notice. TurnOffLooping, used by a reset, sets the
    // menu text without a notice.
    const QString text = ServiceCalls::Text(looping ? "LoopingEnabled" : "LoopingDisabled");
    vm->Translation()->setIsLooping(text);
    TooltipHelper::ShowTooltipMessage(vm, text, false);
    QCoro::Task<void> save = ServiceCalls::SaveSettingsAsync();
    co_await std::move(save);
}

void SettingsUpdater::TurnOnScroll(MainViewModel* vm)
{
    setScroll(vm, true);
}

void SettingsUpdater::TurnOffScroll(MainViewModel* vm)
{
    setScroll(vm, false);
}

void SettingsUpdater::TurnOnUsingTouchpad(MainViewModel* vm)
{
    setTouchpad(vm, true);
}

void SettingsUpdater::TurnOffUsingTouchpad(MainViewModel* vm)
{
    setTouchpad(vm, false);
}

// Drops the flag and the second picture first, then recomputes size and title, so that both are
// worked out for a single image.
void SettingsUpdater::TurnOffSideBySide(MainViewModel* vm)
{
    if (!vm)
        return;
    settings::live().setShowImageSideBySide(false);
    vm->Orvixer()->setSecondaryImageSource(QVariant());
    ServiceCalls::SetSize(vm);
    ServiceCalls::SetTitle(vm);
}

void SettingsUpdater::TurnOnCtrlZoom(MainViewModel* vm)
{
    if (!vm)
        return;
    settings::live().setCtrlZoom(true);
    vm->Translation()->setIsCtrlToZoom(ServiceCalls::Text("CtrlToZoom"));
    vm->MainWindow()->setChangeCtrlZoomImage(kLeftRightArrowsImage);
}

void SettingsUpdater::TurnOffCtrlZoom(MainViewModel* vm)
{
    if (!vm)
        return;
    settings::live().setCtrlZoom(false);
    vm->Translation()->setIsCtrlToZoom(ServiceCalls::Text("ScrollToZoom"));
    vm->MainWindow()->setChangeCtrlZoomImage(kScanEyeImage);
}

void SettingsUpdater::TurnOffLooping(MainViewModel* vm)
{
    if (!vm)
        return;
    settings::live().setLooping(false);
    vm->Translation()->setIsLooping(ServiceCalls::Text("LoopingDisabled"));
}

// Stores the setting, waits for the next image from the navigation service, then shows it beside
// the current one and sets the combined size and title. The setting stays on when there is nothing
// to navigate or no next image; only the display is left unchanged.
QCoro::Task<void> SettingsUpdater::TurnOnSideBySide(MainViewModel* vm)
{
    if (!vm)
        co_return;
    settings::live().setShowImageSideBySide(true);
    OrvixerModel* orvixer = vm->Orvixer();
    INavigationService* navigation = vm->navigationService();
    if (!navigation || !navigation->CanNavigate())
        co_return;
    const QPointer<MainViewModel> alive(vm);
    QCoro::Task<core::PreLoadValuePtr> next = navigation->GetNextPreLoadValueAsync();
    const core::PreLoadValuePtr entry = co_await std::move(next);
    const core::ImageModelPtr second = entry ? entry->ImageModel() : nullptr;
    // The view model is tested first because orvixer was obtained from it and must not be used
    // once it is gone. The last test drops an image that arrives after side by side was switched
    // off during the wait.
    if (!alive || !second || !orvixer->IsShowingSideBySide())
        co_return;
    orvixer->setSecondaryImageSource(OrvixerModel::imageSourceOf(*second));

    core::ImageModel current;
    current.FileInfo = orvixer->currentFile();
    // The title names pixel sizes: the current image's own, not its drawn size.
    current.PixelWidth = orvixer->PixelWidth() > 0 ? orvixer->PixelWidth() : wholePixels(orvixer->ImageWidth());
    // A stored height of 0 or less counts as unknown: 0 with a drawn height of 1079.6 gives 1079,
    // while 3000 is taken as it stands.
    current.PixelHeight = orvixer->PixelHeight() > 0 ? orvixer->PixelHeight() : wholePixels(orvixer->ImageHeight());
    current.Type = orvixer->ImageType();
    current.ExifOrientation = orvixer->ExifOrientation();
    if (IImageDisplayService* display = vm->imageDisplayService()) {
        // The current image goes in with its drawn size and rotation, the second with its pixel
        // size; the title below uses pixel sizes for both.
        display->SetSideBySideSize(orvixer->ImageWidth(), orvixer->ImageHeight(), second->PixelWidth,
            second->PixelHeight, orvixer->RotationAngle());
        display->SetSideBySideTitle(current, *second);
    }
}

// Not a coroutine itself: it hands on the task of setSubdirectories, which also deals with a null
// view model.
QCoro::Task<void> SettingsUpdater::TurnOnSubdirectories(MainViewModel* vm)
{
    return setSubdirectories(vm, true);
}

QCoro::Task<void> SettingsUpdater::TurnOffSubdirectories(MainViewModel* vm)
{
    return setSubdirectories(vm, false);
}

} // namespace mervane::ui
