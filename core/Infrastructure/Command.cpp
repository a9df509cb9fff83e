/*
 * Runs each execution as a coroutine that counts itself in, waits for the command's mutex, awaits
 * the action and counts itself out. Exceptions escaping the action go through reportError, which
 * uses one process-wide handler or else the log. The command may be destroyed during a suspension,
 * so the coroutine checks before touching it again.
 */
#include "core/Infrastructure/Command.h"

#include "core/Infrastructure/Async.h"

#include <QLoggingCategory>
#include <QPointer>

#include <utility>

// With this threshold the fallback warning in reportError appears only once the category is
// switched on.
Q_LOGGING_CATEGORY(lcCommands, "mervane.commands", QtCriticalMsg)

namespace mervane::core {
namespace {

CommandErrorHandler& errorHandler()
{
    static CommandErrorHandler handler;
    return handler;
}

QCoro::Task<void> runSynchronously(std::function<void(const QVariant&)> function, QVariant parameter)
{
    function(parameter);
    co_return;
}

// Rethrowing gives access to the exception's type; the pointer must not be null, which reportError
// checks first.
bool isCancellation(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const OperationCanceled&) {
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

Command::Command(QString name, CommandAction action, QObject* parent)
    : QObject(parent)
    , m_name(std::move(name))
    , m_action(std::move(action))
{ }

void Command::execute(const QVariant& parameter)
{
    // The task runs on by itself; its end is of no interest here.
    (void)executeAsync(parameter);
}

QCoro::Task<void> Command::executeAsync(QVariant parameter)
{
    // After each suspension the command is touched only while it is still there.
    const QPointer<Command> self(this);
    // Name and mutex are held in the coroutine frame, so error reports and the unlock still work
    // after the command is gone.
    const QString name = m_name;
    const std::shared_ptr<AsyncMutex> queue = m_queue;
    changePending(+1);
    {
        const AsyncMutex::Lock turn = co_await queue->lock();
        try {
            if (self && self->m_action) {
                QCoro::Task<void> run = self->m_action(std::move(parameter));
                co_await std::move(run);
            }
        } catch (...) {
            reportError(name, std::current_exception());
        }
    }
    if (self)
        changePending(-1);
}

CommandAction Command::sync(std::function<void(const QVariant&)> function)
{
    return [function = std::move(function)](
               QVariant parameter) { return runSynchronously(function, std::move(parameter)); };
}

void Command::setErrorHandler(CommandErrorHandler handler)
{
    errorHandler() = std::move(handler);
}

void Command::reportError(const QString& commandName, std::exception_ptr error)
{
    if (!error || isCancellation(error))
        return;
    if (errorHandler()) {
        errorHandler()(commandName, error);
        return;
    }
    qCWarning(lcCommands).noquote() << "Command" << commandName << "failed:" << errorMessageFor(error, QString());
}

void Command::changePending(int delta)
{
    // Two overlapping executions take the count through 0, 1, 2, 1, 0; only the first and last
    // steps emit.
    const bool wasExecuting = IsExecuting();
    m_pending += delta;
    if (wasExecuting != IsExecuting())
        Q_EMIT IsExecutingChanged();
}

} // namespace mervane::core
