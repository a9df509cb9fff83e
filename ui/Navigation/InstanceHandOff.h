// The running instance's side of the single-instance hand-off: an argument received on the pipe
// stops the taskbar progress, brings the main window to the front and opens in it (or, with the
// option switched off, in a new process). GUI thread.
#pragma once

#include "core/SingleInstance/ArgumentListener.h"

#include <QByteArray>
#include <QString>

namespace mervane::ui {

class MainViewModel;

class InstanceHandOff
{
public:
    // Starts the pipe's listener for vm (or turns a listener that was switched off back on).
    // AnotherListens when a window of this session already serves the pipe.
    static core::ArgumentListener::StartResult StartListeningForArguments(MainViewModel* vm);
    // Raises and activates the window that shows vm's content, where the system allows it.
    static void RaiseMainWindow();
    // Starts the program's own executable with the argument as its only argument.
    static void StartNewProcess(const QString& argument);
    // "This file name cannot be opened": its bytes are not UTF-8, and the program names files by text.
    static QString unreadableNameMessage();
};

} // namespace mervane::ui
