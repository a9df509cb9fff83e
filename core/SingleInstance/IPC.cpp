/*
 * Holds the process-wide state of the hand-off in one function-local static and works on it
 * through static methods. The sending side copies its settings under the mutex and then makes its
 * blocking attempts on a worker thread, so no lock is held while it waits. The listening side
 * creates one ArgumentListener on demand, owned by the application object, and forgets it when its
 * mode returns to Unset or it cannot start.
 */
#include "core/SingleInstance/IPC.h"

#include "core/Infrastructure/Async.h"
#include "core/SingleInstance/ArgumentSender.h"
#include "core/SingleInstance/PipeProtocol.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

#include <cstdlib>
#include <mutex>

namespace mervane::core {
namespace {

struct IpcState
{
    // Guards the path, the exit function and the retry settings. The listener pointer is used
    // without it, so the listening methods belong on one thread.
    std::mutex mutex;
    // While this holds no value, the path comes from PipeProtocol.
    std::optional<QString> serverPath;
    std::function<void(int)> exit;
    int attempts = PipeProtocol::Attempts;
    std::chrono::milliseconds pause = PipeProtocol::PauseAfterFailedAttempt;
    std::chrono::milliseconds connectTimeout = PipeProtocol::ConnectTimeout;
    std::chrono::milliseconds acknowledgementTimeout = PipeProtocol::AcknowledgementTimeout;
    // Becomes null by itself when the listener is deleted, for instance along with the application
    // object that is its parent.
    QPointer<ArgumentListener> listener;
};

IpcState& state()
{
    static IpcState s;
    return s;
}

// Called on the worker thread after a delivery. The function is copied out first, so it runs
// without the mutex and may itself call methods here that lock it.
void endProcess(int code)
{
    std::function<void(int)> exit;
    {
        std::lock_guard lock(state().mutex);
        exit = state().exit;
    }
    if (exit)
        exit(code);
    else
        std::_Exit(code); // no closing work: the running instance shows the argument
}

} // namespace

void IPC::RetrySendingArgs(const QByteArray& argument)
{
    if (argument.isEmpty())
        return;
    // Fetched before the lock below, because serverPath() takes the same mutex, which is not
    // recursive.
    const QString path = serverPath();
    int attempts = 0;
    std::chrono::milliseconds pause {};
    std::chrono::milliseconds timeout {};
    std::chrono::milliseconds acknowledgement {};
    {
        std::lock_guard lock(state().mutex);
        attempts = state().attempts;
        pause = state().pause;
        timeout = state().connectTimeout;
        acknowledgement = state().acknowledgementTimeout;
    }
    (void)QtConcurrent::run([argument, path, attempts, pause, timeout, acknowledgement] {
        // This call blocks until the attempts are over, so the inner lambda may refer to the outer
        // one's copies. Those were made at the start: settings changed meanwhile do not affect a
        // round under way.
        const bool delivered = ArgumentSender::sendWithRetries(
            [&] { return ArgumentSender::SendArgumentToRunningInstance(argument, path, timeout, acknowledgement); },
            [](std::chrono::milliseconds length) { QThread::msleep(static_cast<unsigned long>(length.count())); },
            attempts, pause);
        if (delivered)
            endProcess(0);
    });
}

QCoro::Task<bool> IPC::SendArgumentToRunningInstance(QByteArray argument)
{
    const QString path = serverPath();
    std::chrono::milliseconds timeout {};
    std::chrono::milliseconds acknowledgement {};
    {
        std::lock_guard lock(state().mutex);
        timeout = state().connectTimeout;
        acknowledgement = state().acknowledgementTimeout;
    }
    try {
        auto runOnPoolTask = runOnPool({}, [argument, path, timeout, acknowledgement] {
            return ArgumentSender::SendArgumentToRunningInstance(argument, path, timeout, acknowledgement);
        });
        co_return co_await std::move(runOnPoolTask);
    } catch (...) {
        // An exception from the worker is reported as an argument not delivered.
        co_return false;
    }
}

ArgumentListener::StartResult IPC::StartListeningForArguments(ArgumentListener::Handler open,
    ArgumentListener::NewProcessStarter startNewProcess, const IInstanceService* instances)
{
    IpcState& s = state();
    // An existing listener keeps the functions and the instance service it was created with; the
    // ones passed in this time are then ignored.
    if (!s.listener) {
        s.listener = new ArgumentListener(
            serverPath(), instances, std::move(open), std::move(startNewProcess), QCoreApplication::instance());
        // A listener that stops is forgotten, so that switching the option on starts a new one.
        QObject::connect(s.listener.data(), &ArgumentListener::modeChanged, s.listener.data(),
            [listener = s.listener](mervane::core::ListenerMode mode) {
                if (mode != ListenerMode::Unset || !listener)
                    return;
                // Clears the pointer only if it still means this listener, so that a newer one is
                // not forgotten by mistake.
                if (state().listener == listener)
                    state().listener = nullptr;
                // Deferred, because the listener is still emitting the signal that led here and
                // returns into its own code afterwards.
                listener->deleteLater();
            });
    }
    const ArgumentListener::StartResult result = s.listener->start();
    if (result != ArgumentListener::StartResult::Listening) {
        // A failed start leaves the mode at Unset without a change, so modeChanged is not emitted
        // and the slot above does not clean up; it is done here.
        s.listener->deleteLater();
        s.listener = nullptr;
    }
    return result;
}

void IPC::SwitchListenerOff()
{
    if (ArgumentListener* l = listener())
        l->switchOff();
}

void IPC::StopListening()
{
    if (ArgumentListener* l = listener())
        l->stop();
    state().listener = nullptr;
}

ListenerMode IPC::listenerMode()
{
    const ArgumentListener* l = listener();
    return l ? l->mode() : ListenerMode::Unset;
}

ArgumentListener* IPC::listener()
{
    ArgumentListener* l = state().listener.data();
    // A listener that is Unset, such as one still trying to serve the socket, counts as none.
    return l && l->mode() != ListenerMode::Unset ? l : nullptr;
}

void IPC::setServerPath(const QString& path)
{
    std::lock_guard lock(state().mutex);
    state().serverPath = path;
}

QString IPC::serverPath()
{
    {
        std::lock_guard lock(state().mutex);
        // The optional is tested, not the string, so an empty path that was set is returned as it
        // is; sending to it then fails at once.
        if (state().serverPath)
            return *state().serverPath;
    }
    return PipeProtocol::serverPath();
}

void IPC::setExitFunction(std::function<void(int)> exit)
{
    std::lock_guard lock(state().mutex);
    state().exit = std::move(exit);
}

// Applies to sends begun after this call, since each copies the values when it starts.
void IPC::setRetryPolicy(int attempts, std::chrono::milliseconds pause, std::chrono::milliseconds connectTimeout,
    std::chrono::milliseconds acknowledgementTimeout)
{
    std::lock_guard lock(state().mutex);
    state().attempts = attempts;
    state().pause = pause;
    state().connectTimeout = connectTimeout;
    state().acknowledgementTimeout = acknowledgementTimeout;
}

void IPC::resetForTests()
{
    // Comes before the lock, because stopping emits signals, and a slot that called a locking
    // method here would otherwise block for good.
    StopListening();
    std::lock_guard lock(state().mutex);
    state().serverPath.reset();
    state().exit = nullptr;
    state().attempts = PipeProtocol::Attempts;
    state().pause = PipeProtocol::PauseAfterFailedAttempt;
    state().connectTimeout = PipeProtocol::ConnectTimeout;
    state().acknowledgementTimeout = PipeProtocol::AcknowledgementTimeout;
}

} // namespace mervane::core
