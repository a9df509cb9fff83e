// The in-window pop-ups of the main view (the close confirmation, the file search, the quick
// navigation pop-up), each shown while its flag of the main-window view model is true, and the chain
// of things that a close request undoes first.
#pragma once

#include <qcoro/qcorotask.h>

namespace mervane::ui {

class MainViewModel;

class DialogManager
{
public:
    // The close request (Escape by default): undoes the first that applies, and only that: an open menu,
    // crop mode, a running slideshow; otherwise closes (with the confirmation when it is asked for).
    static QCoro::Task<void> HandleShouldClosing(MainViewModel* vm);
    // Closes the main window, or shows the close confirmation when UIProperties.ShowConfirmationOnEsc is
    // on (it is shown once, however often this runs while it is open).
    static void CloseWithOptionalDialog(MainViewModel* vm);
    // Closes the main window as a programmatic close request.
    static void Close(MainViewModel* vm);
    // Opens the file search, when navigation is possible and it is not open yet (the menus close).
    static void AddFileSearchDialog(MainViewModel* vm);
    // Opens the quick navigation pop-up when it is not open yet (the menus close).
    static void AddNavigationDialog(MainViewModel* vm);
};

} // namespace mervane::ui
