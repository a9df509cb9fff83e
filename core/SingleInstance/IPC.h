// The single-instance hand-off of the process: the sending side used at start-up and the one
// listener of the running instance ("MervanePipe" in the user's runtime folder).
#pragma once

#include "core/Platform/IInstanceService.h"
#include "core/SingleInstance/ArgumentListener.h"

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>

namespace mervane::core {

class IPC
{
public:
    // Start-up with an argument: when openInSameWindow is on and another instance of the program
    // runs for this user, RetrySendingArgs. Returns at once.
    static void SendWithArgs(const QStringList& arguments, bool openInSameWindow, const IInstanceService& instances);

    // With at least two elements (the executable, the argument), hands element 1 over on a worker:
    // up to 21 attempts, each failed one followed by a pause of one second. After a delivery the
    // process ends with exit code 0 at once (none of the closing work runs). When no attempt gets
    // through, this process keeps running and shows the argument itself. Returns at once.
    static void RetrySendingArgs(const QStringList& arguments);

    // One attempt on a worker; true when the text was delivered. Never throws.
    static QCoro::Task<bool> SendArgumentToRunningInstance(QString text);

    // Starts the process-wide listener, or turns it back On when it is Off; see ArgumentListener.
    // `open` opens an argument in this window; `startNewProcess` starts a new process with it.
    // False when the pipe cannot be served.
    static bool StartListeningForArguments(ArgumentListener::Handler open,
        ArgumentListener::NewProcessStarter startNewProcess, const IInstanceService* instances);
    // The option to open in the same window was switched off: a running listener turns Off.
    static void SwitchListenerOff();
    // Ends the listener (the program closes).
    static void StopListening();
    // The process-wide listener's mode (IPC.ListenerMode); Unset when none runs.
    static ListenerMode listenerMode();
    // The process-wide listener, or none.
    static ArgumentListener* listener();

    // Where the pipe is served and how the process ends after a delivery (tests change both).
    static void setServerPath(const QString& path);
    static QString serverPath();
    static void setExitFunction(std::function<void(int)> exit);
    // The attempts and the pause between them (tests shorten them).
    static void setRetryPolicy(int attempts, std::chrono::milliseconds pause, std::chrono::milliseconds connectTimeout);
    static void resetForTests();
};

} // namespace mervane::core
