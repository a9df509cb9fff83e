// Preview mode keeps the main window a pure viewer: the bars and the bottom gallery are hidden, the
// hover bar shows, the window goes to full screen, and the commands that change files, ratings, the
// wallpaper, the sort order or the layout, or that open tool windows, are refused. The mode is the
// setting UIProperties.PreviewMode (on by default); there is no other state.
//
// ToggleAsync switches it. Toggles of the interface (this one and HideInterfaceLogic's) take turns:
// a second one waits until the first has ended. A toggle that fails puts the setting back and the view
// models in line with it before the failure goes on to the caller.
#pragma once

#include "ui/ViewModels/InterfaceState/PreviewModeUiState.h"

#include <QString>

#include <qcoro/qcorotask.h>

namespace mervane::ui {

class MainViewModel;

class PreviewModeLogic
{
public:
    // P preview mode, I show interface, B show bottom bar, H show hover bar, G bottom gallery shown,
    // E bottom gallery shown in the hidden interface.
    static PreviewModeUiState CalculateUiState(bool previewMode, bool showInterface, bool showBottomNavBar,
        bool showHoverNavigationBar, bool isBottomGalleryShown, bool showBottomGalleryInHiddenUI);

    // Preview mode off and the interface shown (current settings).
    static bool IsInterfaceVisible();
    // Preview mode off, the bottom gallery on, and the interface shown or the gallery kept in the hidden
    // interface (current settings).
    static bool IsBottomGalleryVisible();

    // The command names refused in preview mode (exact, case-sensitive).
    static bool IsBlockedFunctionName(const QString& name);
    // True when the flag is false, else when the name is not blocked. The command table's lookup by
    // name asks this with the current PreviewMode setting; views that run a blocked command directly
    // ask IsCommandAllowed.
    static bool IsShortcutFunctionAllowed(const QString& name, bool previewMode);
    // The same with the current setting.
    static bool IsCommandAllowed(const QString& name);

    // Pushes the mode and the interface state of the current settings into the view models.
    static void ApplyInitialState(MainViewModel* vm);

    // Switches preview mode, lays the window out for the new mode and saves the settings.
    static QCoro::Task<void> ToggleAsync(MainViewModel* vm);
};

} // namespace mervane::ui
