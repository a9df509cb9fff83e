// Runs code on the GUI thread, with priorities, from any thread.
//
// How to use it:
//  - From a worker (or the GUI thread itself), hand a result to the interface:
//        Dispatcher::post([vm, image] { vm->setImage(image); }, DispatcherPriority::Render);
//    The callable runs later on the GUI thread, never inline, even when posted from the GUI thread.
//  - Priorities, highest first: Send (the loading indicator), Render (taskbar progress, gallery tiles),
//    Default (everything else; shares its level with queued signal connections), Background (tiles of
//    large folders, window restore), Idle (scroll-to-current: runs after every posted event pending when
//    it comes up, and after one more pass of the event loop, so input and painting come first).
//    Higher priorities run first; within one priority, callables run in the order they were posted.
//  - From a worker that needs an answer from the GUI thread:
//        std::optional<QSize> size = Dispatcher::invokeAndWait(stop, [&] { return window->size(); });
//    It blocks the worker until the callable has run on the GUI thread and returns its result (a bool
//    for callables returning void: true when it ran). Called on the GUI thread it runs inline. When
//    `stop` is requested while the call is still pending, the call is skipped and the worker gets
//    std::nullopt (false), so a GUI thread that waits for the worker only has to request stop first:
//        worker.request_stop(); worker.join();   // never deadlocks
//    A call that has already started is awaited and its result returned. An exception thrown by the
//    callable is rethrown in the waiting worker.
//  - Callables may be move-only. Everything posted runs on the thread of the application object.
#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <type_traits>
#include <utility>
#include <variant>

namespace mervane::core {

enum class DispatcherPriority { Send, Render, Default, Background, Idle };

// What invokeAndWait returns: the callable's result, or a "ran" flag for callables without one.
template <class R> using DispatcherInvokeResult = std::conditional_t<std::is_void_v<R>, bool, std::optional<R>>;

namespace detail {

// std::function needs copyable targets; a move-only callable is kept behind a shared pointer.
template <class F> std::function<void()> toFunction(F&& f)
{
    using Fn = std::decay_t<F>;
    if constexpr (std::is_copy_constructible_v<Fn>) {
        return std::function<void()>(std::forward<F>(f));
    } else {
        auto held = std::make_shared<Fn>(std::forward<F>(f));
        return [held] { (*held)(); };
    }
}

// Shared between a waiting worker and the call posted to the GUI thread.
template <class R> struct InvokeState
{
    enum class Phase { Pending, Running, Finished, Skipped };
    using Value = std::conditional_t<std::is_void_v<R>, std::monostate, R>;

    std::mutex mutex;
    std::condition_variable_any changed;
    Phase phase = Phase::Pending;
    std::optional<Value> value;
    std::exception_ptr error;

    // Moves from Pending to Running; false when the call was skipped meanwhile.
    bool begin()
    {
        std::scoped_lock lock(mutex);
        if (phase != Phase::Pending)
            return false;
        phase = Phase::Running;
        return true;
    }
    void finish()
    {
        {
            std::scoped_lock lock(mutex);
            phase = Phase::Finished;
        }
        changed.notify_all();
    }
    void skipIfPending()
    {
        {
            std::scoped_lock lock(mutex);
            if (phase == Phase::Pending)
                phase = Phase::Skipped;
        }
        changed.notify_all();
    }
};

} // namespace detail

class Dispatcher
{
public:
    // Queues `action` to run on the GUI thread at `priority`. Without an application object it is
    // dropped (there is no GUI thread to run it on).
    template <class F> static void post(F&& action, DispatcherPriority priority = DispatcherPriority::Default)
    {
        postFunction(detail::toFunction(std::forward<F>(action)), {}, priority);
    }

    // True on the thread of the application object (also when there is none).
    static bool isGuiThread();

    // Runs `action` on the GUI thread and waits for it; see the header comment.
    template <class F>
    static auto invokeAndWait(std::stop_token stop, F&& action, DispatcherPriority priority = DispatcherPriority::Send)
        -> DispatcherInvokeResult<std::invoke_result_t<std::decay_t<F>&>>
    {
        using R = std::invoke_result_t<std::decay_t<F>&>;
        using Result = DispatcherInvokeResult<R>;
        if (stop.stop_requested())
            return Result {};
        if (isGuiThread()) {
            if constexpr (std::is_void_v<R>) {
                action();
                return true;
            } else {
                return Result { action() };
            }
        }

        auto state = std::make_shared<detail::InvokeState<R>>();
        auto run = [state, fn = std::decay_t<F>(std::forward<F>(action))]() mutable {
            if (!state->begin())
                return;
            try {
                if constexpr (std::is_void_v<R>) {
                    fn();
                    state->value.emplace();
                } else {
                    state->value.emplace(fn());
                }
            } catch (...) {
                state->error = std::current_exception();
            }
            state->finish();
        };
        postFunction(
            detail::toFunction(std::move(run)), [state] { state->skipIfPending(); }, priority);

        using Phase = typename detail::InvokeState<R>::Phase;
        std::unique_lock lock(state->mutex);
        auto settled = [&] { return state->phase == Phase::Finished || state->phase == Phase::Skipped; };
        if (!state->changed.wait(lock, stop, settled)) {
            if (state->phase == Phase::Pending) {
                state->phase = Phase::Skipped;
                return Result {};
            }
            // Already running on the GUI thread: it cannot be waiting for us, so its end is near.
            state->changed.wait(lock, settled);
        }
        if (state->phase == Phase::Skipped)
            return Result {};
        if (state->error)
            std::rethrow_exception(state->error);
        if constexpr (std::is_void_v<R>)
            return true;
        else
            return Result { std::move(*state->value) };
    }

private:
    // `discard` runs instead of `run` when the event is destroyed undelivered (application shutting down).
    static void postFunction(std::function<void()> run, std::function<void()> discard, DispatcherPriority priority);
};

} // namespace mervane::core
