// The one place where a boolean setting is switched from a command, together with everything that
// follows it: menu texts, icons, scroll bars, margins, the window size, the taskbar, the file list and
// the single-instance pipe. The setting itself is written once, through UserSettings: the view models
// that show it read it there. Also the first values from the settings at start-up, the gallery's
// stretch modes on a first start, and the reset to defaults.
//
// Every Toggle... saves the settings at its end, also when a secondary step (an icon) is missing; the
// TurnOn.../TurnOff... steps, InitializeSettings and ValidateGallerySettings never save. Everything
// runs on the GUI thread.
#pragma once

#include <qcoro/qcorotask.h>

namespace mervane::ui {

class MainViewModel;

class SettingsUpdater
{
public:
    // At start-up, right after the main window exists.
    static void InitializeSettings(MainViewModel* vm);
    // On a first start, the gallery's blank stretch modes become UniformToFill.
    static void ValidateGallerySettings(MainViewModel* vm, bool settingsFileRead);
    // Every setting back to its default; shows the loading indicator meanwhile.
    static QCoro::Task<void> ResetSettings(MainViewModel* vm);

    static QCoro::Task<void> ToggleUsingTouchpad(MainViewModel* vm);
    static QCoro::Task<void> ToggleSubdirectories(MainViewModel* vm);
    static QCoro::Task<void> ToggleStretch(MainViewModel* vm);
    static QCoro::Task<void> ToggleTaskbarProgress(MainViewModel* vm);
    static QCoro::Task<void> ToggleConstrainBackgroundColor(MainViewModel* vm);
    static QCoro::Task<void> ToggleOpeningInSameWindow(MainViewModel* vm);
    static QCoro::Task<void> ToggleFileHistory(MainViewModel* vm);
    static QCoro::Task<void> ToggleSideBySide(MainViewModel* vm);
    static QCoro::Task<void> ToggleScroll(MainViewModel* vm);
    static QCoro::Task<void> ToggleCtrlZoom(MainViewModel* vm);
    static QCoro::Task<void> ToggleLooping(MainViewModel* vm);

    static void TurnOnScroll(MainViewModel* vm);
    static void TurnOffScroll(MainViewModel* vm);
    static void TurnOnUsingTouchpad(MainViewModel* vm);
    static void TurnOffUsingTouchpad(MainViewModel* vm);
    static void TurnOffSideBySide(MainViewModel* vm);
    static void TurnOnCtrlZoom(MainViewModel* vm);
    static void TurnOffCtrlZoom(MainViewModel* vm);
    static void TurnOffLooping(MainViewModel* vm);
    static QCoro::Task<void> TurnOnSideBySide(MainViewModel* vm);
    static QCoro::Task<void> TurnOnSubdirectories(MainViewModel* vm);
    static QCoro::Task<void> TurnOffSubdirectories(MainViewModel* vm);
};

} // namespace mervane::ui
