// The start-up sequence, run once on the GUI thread when the main window exists: the command-line
// argument (handed to a running instance before, when the settings say so), the window's size mode and
// place, the first content (the argument, the last file, or the start-up menu), a saved maximised or
// full-screen state, the always-on-top flag and the single-instance listener. (The settings, the
// view models' first values, the language and the key bindings are started by the composition root.)
#pragma once

#include "core/SingleInstance/StartArgument.h"

#include <QStringList>

#include <functional>

namespace mervane::ui {

class MainViewModel;
class IWindowPlacement;

class StartUpHelper
{
public:
    // arguments: the process's command line (element 0 the executable, element 1 the argument).
    // window: the main window's placement (none in tests without a window).
    static void StartWithArguments(MainViewModel* vm, const QStringList& arguments, IWindowPlacement* window = nullptr);

    // Before anything else is built, with OpenInSameWindow on: this window starts serving the
    // session's pipe, unless another window serves it already; then, with a settings file read and
    // an argument, the argument is handed to that window on a worker (the process ends once it was
    // acknowledged). True when that hand-off started.
    static bool HandOffArguments(MainViewModel* vm, bool settingsFileRead, const core::StartArgument& argument);

    // Before the main window is built: the image file named by the arguments is read and decoded,
    // and its copy for the screen made, while the window is being built.
    static void PrefetchFirstImage(const QStringList& arguments);

    // The window follows the image (AutoFit) or keeps its saved size and place; a negative margin
    // becomes 45; the tool bars follow ShowInterface, ShowBottomNavBar and PreviewMode.
    static void HandleWindowScalingMode(MainViewModel* vm, IWindowPlacement* window);
    static void HandleAutoFit(MainViewModel* vm, IWindowPlacement* window);
    static void HandleNormalWindow(MainViewModel* vm, IWindowPlacement* window);
    // After the first content is under way: always on top, the saved maximised or full-screen state
    // (posted, not saved again), the single-instance listener.
    static void HandlePostWindowUpdates(MainViewModel* vm, IWindowPlacement* window);

    // With an argument: the image viewer and the first load of it. Without: the last file when
    // StartUp.OpenLastFile is on and StartUp.LastFile is set, else the start-up menu.
    static void HandleStartUpMenuOrImage(MainViewModel* vm, const QStringList& arguments);
    static void StartUpMenuOrLastFile(MainViewModel* vm);

    // True for the file-association request ("associate:", ASCII letters in any case).
    static bool isAssociationRequest(const QString& argument);
    // How the process ends after an association request (tests replace it).
    static void setExitFunction(std::function<void(int)> exit);
};

} // namespace mervane::ui
