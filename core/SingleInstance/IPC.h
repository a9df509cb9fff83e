// The single-instance hand-off of the process: the one listener of the running window on this
// session's "MervanePipe", and the sending side of a later start.
//
// Whether a start hands its argument over is decided by the socket itself: a start tries to serve
// it; when another window of the session answers there, the argument goes to that window.
#pragma once

#include "core/Platform/IInstanceService.h"
#include "core/SingleInstance/ArgumentListener.h"
#include "core/SingleInstance/PipeProtocol.h"

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>

namespace mervane::core {

class IPC
{
public:
    // Hands the argument (its bytes) to the window that serves the pipe, on a worker: up to 21
    // attempts, each failed one followed by a pause of one second. Once the listener has
    // acknowledged it, the process ends with exit code 0 at once (none of the closing work runs).
    // When no attempt gets through, this process keeps running and shows the argument itself. An
    // empty argument is not sent. Returns at once.
    static void RetrySendingArgs(const QByteArray& argument);

    // One attempt on a worker; true when the argument was acknowledged. Never throws.
    static QCoro::Task<bool> SendArgumentToRunningInstance(QByteArray argument);

    // Starts the process-wide listener, or turns it back On when it is Off; see ArgumentListener.
    // `open` opens an argument in this window; `startNewProcess` starts a new process with it.
    // AnotherListens when a window of this session already serves the pipe.
    static ArgumentListener::StartResult StartListeningForArguments(ArgumentListener::Handler open,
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
    // The attempts, the pause between them and each attempt's waits (tests shorten them).
    static void setRetryPolicy(int attempts, std::chrono::milliseconds pause, std::chrono::milliseconds connectTimeout,
        std::chrono::milliseconds acknowledgementTimeout = PipeProtocol::AcknowledgementTimeout);
    static void resetForTests();
};

} // namespace mervane::core
