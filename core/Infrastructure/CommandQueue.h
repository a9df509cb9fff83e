// A first-come, first-served turn for asynchronous work on the GUI thread: one holder at a time,
// the others wait in arrival order. Commands use it to run their executions one after another, and
// the interface toggles share one so that two toggles never interleave.
//
//     QCoro::Task<void> Thing::RunAsync()
//     {
//         auto turn = co_await m_queue.enter();   // waits while an earlier holder is still running
//         co_await workAsync();
//     }                                           // the turn passes to the next waiter here
//
// The next waiter resumes from the event loop (never inside the previous holder's return), so a long
// queue does not nest. Use it on one thread only.
#pragma once

#include <coroutine>
#include <deque>

namespace mervane::core {

class CommandQueue
{
public:
    CommandQueue() = default;
    CommandQueue(const CommandQueue&) = delete;
    CommandQueue& operator=(const CommandQueue&) = delete;

    // Held while it is this caller's turn; leaving its scope passes the turn on.
    class Turn
    {
    public:
        explicit Turn(CommandQueue* queue)
            : m_queue(queue)
        { }
        Turn(Turn&& other) noexcept
            : m_queue(other.m_queue)
        {
            other.m_queue = nullptr;
        }
        Turn& operator=(Turn&&) = delete;
        Turn(const Turn&) = delete;
        Turn& operator=(const Turn&) = delete;
        ~Turn()
        {
            if (m_queue)
                m_queue->leave();
        }

    private:
        CommandQueue* m_queue;
    };

    class EnterAwaiter
    {
    public:
        explicit EnterAwaiter(CommandQueue* queue)
            : m_queue(queue)
        { }
        bool await_ready() noexcept;
        void await_suspend(std::coroutine_handle<> waiter);
        Turn await_resume() noexcept { return Turn(m_queue); }

    private:
        CommandQueue* m_queue;
    };

    // co_await it to wait for the turn.
    EnterAwaiter enter() { return EnterAwaiter(this); }

    // True while a holder runs (or the turn is being handed to the next waiter).
    bool isBusy() const { return m_busy; }
    // Callers that are waiting for their turn.
    std::size_t waitingCount() const { return m_waiting.size(); }

private:
    void leave();

    bool m_busy = false;
    std::deque<std::coroutine_handle<>> m_waiting;
};

} // namespace mervane::core
