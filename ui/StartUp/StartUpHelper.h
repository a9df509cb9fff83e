// The navigation share of the start-up sequence, run once on the GUI thread when the main window
// exists: the command-line argument (handed to a running instance when the settings say so), the
// first content (the argument, the last file, or the start-up menu) and the single-instance listener.
#pragma once

#include <QStringList>

#include <functional>

namespace mervane::ui {

class MainViewModel;

class StartUpHelper
{
public:
    // arguments: the process's command line (element 0 the executable, element 1 the argument).
    static void StartWithArguments(MainViewModel* vm, bool settingsFileRead, const QStringList& arguments);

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
