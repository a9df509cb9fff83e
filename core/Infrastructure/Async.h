// The program's way of writing asynchronous operations ("XxxAsync").
//
//  - An asynchronous operation is a coroutine returning QCoro::Task<T>. It starts at once, runs on the
//    thread that called it (normally the GUI thread) and resumes there after each co_await.
//  - Long work goes to the thread pool with runOnPool; the worker it runs is a plain synchronous
//    function that touches no view model (it gets copies, returns a value).
//  - A QFuture is awaited through awaitFuture, never with a bare co_await: the coroutine then always
//    resumes from the awaiting thread's event loop, also when the work ended before the co_await.
//    (A bare co_await on a finished future goes on at once, inside the caller that started the
//    task, so what the caller does next would depend on how fast the worker was.)
//  - Cancellation is a std::stop_token, checked between steps with throwIfStopRequested (which throws
//    OperationCanceled) or tested with stop_requested() where a quiet return fits better. A worker
//    that accepts a std::stop_token as its only argument gets the operation's token.
//  - Exceptions travel through co_await to the caller. Only the edge of an event (a command, a click,
//    a start-up step) starts a task without awaiting it, and does so through runContained, which turns
//    any failure into the short message the user sees; OperationCanceled is silent.
//
// Example:
//
//     QCoro::Task<QImage> ImageLoader::LoadPreviewAsync(QString path, QSize size, std::stop_token stop)
//     {
//         auto header = co_await runOnPool(stop, [path] { return ImageHeader::read(path); });
//         throwIfStopRequested(stop);            // between two steps
//         co_return co_await runOnPool(stop, [path, size](std::stop_token token) {
//             return Decoder::decode(path, size, token);
//         });
//     }
//
//     void MainViewModel::OpenPreview(const QString& path)   // an event edge
//     {
//         runContained(ShowPreviewAsync(path, m_stop.get_token()),
//                      [self = QPointer<MainViewModel>(this)](const QString& message) {
//                          if (self)
//                              self->showMessage(message);
//                      },
//                      TranslationManager::GetTranslation("UnexpectedError"));
//     }
//
// A coroutine must not be a capturing lambda (the captures die with the lambda object while the
// coroutine still runs); write a member or free function and pass what it needs as parameters,
// by value (references may dangle across a co_await). After each co_await it touches an object
// only once a QPointer to it says the object is still there (README, Conventions; checked by
// scripts/check-lifetimes.py).
#pragma once

#include <QCoro/QCoroTask>
#include <QFuture>
#include <QFutureWatcher>
#include <QString>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <type_traits>
#include <utility>

namespace mervane::core {

// Thrown when an operation stops because its std::stop_token was requested.
class OperationCanceled : public std::exception
{
public:
    const char* what() const noexcept override { return "The operation was cancelled."; }
};

inline void throwIfStopRequested(const std::stop_token& stop)
{
    if (stop.stop_requested())
        throw OperationCanceled {};
}

// Where runContained sends the message of a failed operation.
using ErrorMessageSink = std::function<void(const QString& message)>;

// The message for a caught exception: its what() when it has one, else `fallback`. An empty
// string for OperationCanceled (nothing to tell the user). Exceptions that QtConcurrent wrapped are
// unwrapped first.
QString errorMessageFor(std::exception_ptr error, const QString& fallback);

namespace detail {

template <class R> struct PoolOutcome
{
    using Value = std::conditional_t<std::is_void_v<R>, bool, R>;
    std::optional<Value> value;
    std::exception_ptr error;
};

template <class F>
using PoolResult = typename std::conditional_t<std::is_invocable_v<F&, std::stop_token>,
    std::invoke_result<F&, std::stop_token>, std::invoke_result<F&>>::type;

template <class T> QCoro::Task<void> containTask(QCoro::Task<T> task, ErrorMessageSink sink, QString fallback)
{
    try {
        co_await task;
    } catch (...) {
        const QString message = errorMessageFor(std::current_exception(), fallback);
        if (!message.isEmpty() && sink)
            sink(message);
    }
}

// Suspends always and resumes the awaiting coroutine from the event loop of its thread once the
// future has finished (a watcher posts its finish even for a future finished before).
template <class T> class FutureAwaiter
{
public:
    explicit FutureAwaiter(QFuture<T> future)
        : m_future(std::move(future))
    { }

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> awaiting)
    {
        auto* watcher = new QFutureWatcher<T>();
        QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher, awaiting] {
            watcher->deleteLater();
            awaiting.resume();
        });
        watcher->setFuture(m_future);
    }
    T await_resume()
    {
        if constexpr (std::is_void_v<T>)
            m_future.waitForFinished(); // finished already; rethrows what the work threw
        else
            return m_future.result();
    }

private:
    QFuture<T> m_future;
};

} // namespace detail

// Awaits `future` and gives its result (rethrowing what the work threw), resuming on the awaiting
// thread (which needs an event loop) from its event loop, never before the caller got control back.
template <class T> QCoro::Task<T> awaitFuture(QFuture<T> future)
{
    // A named awaiter: GCC 12 destroys some temporaries of a co_await expression twice.
    detail::FutureAwaiter<T> finished(std::move(future));
    if constexpr (std::is_void_v<T>)
        co_await finished;
    else
        co_return co_await finished;
}

// Runs `work` on `pool` and resumes the awaiting coroutine with its result on the awaiting thread
// (which needs an event loop), from its event loop (see awaitFuture). When `stop` is already requested, nothing runs
// and OperationCanceled is thrown; `work` also sees the token when it takes a std::stop_token. An exception of `work`
// is rethrown to the awaiting coroutine as it was thrown. The result type may be move-only.
template <class F>
auto runOnPool(std::stop_token stop, F work, QThreadPool* pool = QThreadPool::globalInstance())
    -> QCoro::Task<detail::PoolResult<F>>
{
    using R = detail::PoolResult<F>;
    using Outcome = detail::PoolOutcome<R>;
    throwIfStopRequested(stop);
    auto fn = std::make_shared<F>(std::move(work));
    auto job = [fn, stop]() -> std::shared_ptr<Outcome> {
        auto outcome = std::make_shared<Outcome>();
        try {
            throwIfStopRequested(stop);
            if constexpr (std::is_void_v<R>) {
                if constexpr (std::is_invocable_v<F&, std::stop_token>)
                    (*fn)(stop);
                else
                    (*fn)();
                outcome->value.emplace(true);
            } else {
                if constexpr (std::is_invocable_v<F&, std::stop_token>)
                    outcome->value.emplace((*fn)(stop));
                else
                    outcome->value.emplace((*fn)());
            }
        } catch (...) {
            outcome->error = std::current_exception();
        }
        return outcome;
    };
    // Keep the future in a named variable: GCC 12 destroys some temporaries of a co_await
    // expression twice.
    auto future = QtConcurrent::run(pool, std::move(job));
    auto finished = awaitFuture(std::move(future));
    std::shared_ptr<Outcome> outcome = co_await std::move(finished);
    if (outcome->error)
        std::rethrow_exception(outcome->error);
    if constexpr (!std::is_void_v<R>)
        co_return std::move(*outcome->value);
}

// Starts `task` without awaiting it (fire and forget) and contains every exception it ends with:
// the user sees errorMessageFor(exception, fallbackMessage) through `showMessage`; cancellation shows
// nothing. `showMessage` runs on the thread the task ends on; capture a QPointer when its target may
// be gone by then.
template <class T> void runContained(QCoro::Task<T>&& task, ErrorMessageSink showMessage, QString fallbackMessage)
{
    // The returned task is dropped on purpose: a QCoro task keeps running and frees itself at its end.
    (void)detail::containTask<T>(std::move(task), std::move(showMessage), std::move(fallbackMessage));
}

} // namespace mervane::core
