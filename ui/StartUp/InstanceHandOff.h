// The running instance's side of the single-instance hand-off: an argument received on the pipe
// stops the taskbar progress, brings the main window to the front and opens in it (or, with the
// option switched off, in a new process). GUI thread.
#pragma once

#include <QString>

namespace mervane::ui {

class MainViewModel;

class InstanceHandOff
{
public:
    // Starts the pipe's listener for vm (or turns a listener that was switched off back on). False
    // when the pipe cannot be served (another process serves it, no private runtime folder).
    static bool StartListeningForArguments(MainViewModel* vm);
    // Raises and activates the window that shows vm's content, where the system allows it.
    static void RaiseMainWindow();
    // Starts the program's own executable with the argument as its only argument.
    static void StartNewProcess(const QString& argument);
};

} // namespace mervane::ui
