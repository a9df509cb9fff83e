/*
 * Posts work to the dispatcher and lets a coroutine wait for its end, with an exception thrown by
 * the work rethrown to the awaiting side.
 */
#include "ui/Input/UiThreadWork.h"

#include "core/Infrastructure/Dispatcher.h"

#include <QFuture>
#include <QPromise>

#include <qcoro/qcorofuture.h>

#include <exception>
#include <memory>
#include <optional>

namespace mervane::ui {

namespace {

struct Outcome
{
    QPromise<void> done;
    std::exception_ptr error;
};

} // namespace

QCoro::Task<void> runOnUiThread(std::function<void()> work)
{
    auto outcome = std::make_shared<Outcome>();
    outcome->done.start();
    QFuture<void> finished = outcome->done.future();
    core::Dispatcher::post([outcome, work = std::move(work)] {
        try {
            work();
        } catch (...) {
            outcome->error = std::current_exception();
        }
        // Comes after the error is stored, because finishing releases the waiter that reads it.
        outcome->done.finish();
    });
    co_await finished;
    if (outcome->error)
        std::rethrow_exception(outcome->error);
}

QCoro::Task<void> runOnUiThreadAsync(std::function<QCoro::Task<void>()> work)
{
    std::optional<QCoro::Task<void>> started;
    // Capturing the local by reference holds because this coroutine stays suspended until the
    // posted work has ended.
    QCoro::Task<void> posting = runOnUiThread([&started, work = std::move(work)] { started.emplace(work()); });
    co_await posting;
    if (started)
        co_await std::move(*started);
}

} // namespace mervane::ui
