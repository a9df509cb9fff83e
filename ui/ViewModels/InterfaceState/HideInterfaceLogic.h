// The interface toggles outside preview mode: each flips one setting, brings the view models in line,
// closes the menus where the layout changes, and saves. In preview mode every toggle does nothing
// (preview mode owns the interface then). Toggles take turns with preview mode's (one at a time); a
// toggle that fails puts its setting back and re-applies the interface state before the failure goes on.
#pragma once

#include <qcoro/qcorotask.h>

namespace mervane::ui {

class MainViewModel;

class HideInterfaceLogic
{
public:
    // UIProperties.ShowInterface: the title bar and the bars, the hover bar and the bottom gallery.
    static QCoro::Task<void> ToggleUI(MainViewModel* vm);
    // UIProperties.ShowBottomNavBar.
    static QCoro::Task<void> ToggleBottomToolbar(MainViewModel* vm);
    // Gallery.ShowBottomGalleryInHiddenUI.
    static QCoro::Task<void> ToggleBottomGalleryShownInHiddenUI(MainViewModel* vm);
    // UIProperties.ShowAltInterfaceButtons.
    static QCoro::Task<void> ToggleFadeInButtonsOnHover(MainViewModel* vm);
    // UIProperties.ShowHoverNavigationBar (the bar is created first when it was never needed).
    static QCoro::Task<void> ToggleHoverNavigationBar(MainViewModel* vm);
};

} // namespace mervane::ui
