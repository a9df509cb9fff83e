// The program's command object: what a button, a menu item or a key runs.
//
//  - A command wraps one asynchronous action. Views call execute() (QML: `cmd.execute()` or
//    `cmd.execute(path)`); C++ may co_await executeAsync() to know when that execution has ended.
//  - Executions of one command run one after another in arrival order: an execution that arrives while
//    an earlier one is still running waits, none is dropped. Different commands do not wait for each
//    other. The first execution runs at once, up to its first co_await.
//  - A command is always enabled; whether a control is shown or enabled comes from other properties.
//  - An exception that escapes the action goes to the one command error handler (it logs and shows
//    the short message); OperationCanceled is silent. The command stays usable.
//  - A synchronous action is wrapped with Command::sync.
//  - A command may go while an execution runs (its owner closes, as crop mode's view model does when
//    its save ends): that execution ends without touching it, and the executions queued behind it
//    end without running.
//
//     m_Close = new Command(QStringLiteral("Close"), Command::sync([this](const QVariant&) { close(); }), this);
//     m_Next = new Command(QStringLiteral("Next"), [this](QVariant) { return NextAsync(); }, this);
//
// Actions must not be coroutine lambdas with captures (see Async.h); let them return the task of a
// member or free coroutine.
#pragma once

#ifndef Q_MOC_RUN
#include "core/Infrastructure/AsyncMutex.h"
#endif

#include <QObject>
#include <QString>
#include <QVariant>

// moc cannot parse the coroutine library's concepts.
#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include <exception>
#include <functional>
#include <memory>

namespace mervane::core {

// What a command runs; the parameter is what the view passed (invalid when none).
using CommandAction = std::function<QCoro::Task<void>(QVariant parameter)>;

// Receives every exception that escapes a command's action (never OperationCanceled).
using CommandErrorHandler = std::function<void(const QString& commandName, std::exception_ptr error)>;

class Command : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name CONSTANT FINAL)
    Q_PROPERTY(bool IsExecuting READ IsExecuting NOTIFY IsExecutingChanged FINAL)

public:
    Command(QString name, CommandAction action, QObject* parent = nullptr);

    const QString& Name() const { return m_name; }
    // True from the arrival of an execution until the last queued one has ended.
    bool IsExecuting() const { return m_pending > 0; }

    // Starts an execution (queued behind a running one) and returns at once.
    Q_INVOKABLE void execute(const QVariant& parameter = QVariant());
    // The same, completing when this execution has ended; it never throws (errors went to the handler).
    QCoro::Task<void> executeAsync(QVariant parameter = QVariant());

    // Wraps a synchronous function as an action.
    static CommandAction sync(std::function<void(const QVariant&)> function);

    // Installs the error handler of every command; an empty handler restores the default (log only).
    static void setErrorHandler(CommandErrorHandler handler);
    // Hands an exception to the error handler as a command would.
    static void reportError(const QString& commandName, std::exception_ptr error);

Q_SIGNALS:
    void IsExecutingChanged();

private:
    void changePending(int delta);

    QString m_name;
    CommandAction m_action;
    // Shared with the running executions, which may outlive the command.
    std::shared_ptr<AsyncMutex> m_queue = std::make_shared<AsyncMutex>();
    int m_pending = 0;
};

} // namespace mervane::core
