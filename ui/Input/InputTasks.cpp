#include "ui/Input/InputTasks.h"

#include "core/Infrastructure/Async.h"
#include "core/Keybindings/KeysLog.h"

#include <exception>

namespace mervane::ui {

namespace {

QCoro::Task<void> contain(QCoro::Task<void> task)
{
    try {
        co_await task;
    } catch (...) {
        const QString message = core::errorMessageFor(std::current_exception(), QStringLiteral("unexpected error"));
        if (!message.isEmpty())
            qCDebug(core::lcKeys) << "input handling failed:" << message;
    }
}

} // namespace

void runInputTask(QCoro::Task<void>&& task)
{
    // The returned task is dropped on purpose: a QCoro task keeps running and frees itself at its end.
    (void)contain(std::move(task));
}

} // namespace mervane::ui
