// The program's one asynchronous mutex: one holder at a time, the others wait in arrival order,
// without blocking a thread (a waiting coroutine is suspended, so waiting on the GUI thread cannot
// deadlock). Commands run their executions one after another with it, the interface toggles share
// one so that two toggles never interleave, and each configuration file saves and loads under one.
//
//     QCoro::Task<void> Thing::RunAsync()
//     {
//         const AsyncMutex::Lock lock = co_await m_mutex.lock();   // waits while an earlier holder runs
//         co_await workAsync();
//     }                                                           // the next waiter gets it here
//
// The next waiter resumes from the event loop (never inside the previous holder's return), so a long
// queue does not nest. Use a mutex on one thread only (its owner's, the GUI thread).
#pragma once

#include <coroutine>
#include <deque>

namespace mervane::core {

class AsyncMutex
{
public:
    AsyncMutex() = default;
    AsyncMutex(const AsyncMutex&) = delete;
    AsyncMutex& operator=(const AsyncMutex&) = delete;

    // Held while it is this caller's turn; leaving its scope passes the mutex on.
    class Lock
    {
    public:
        explicit Lock(AsyncMutex* mutex)
            : m_mutex(mutex)
        { }
        Lock(Lock&& other) noexcept
            : m_mutex(other.m_mutex)
        {
            other.m_mutex = nullptr;
        }
        Lock& operator=(Lock&&) = delete;
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;
        ~Lock()
        {
            if (m_mutex)
                m_mutex->unlock();
        }

    private:
        AsyncMutex* m_mutex;
    };

    class LockAwaiter
    {
    public:
        explicit LockAwaiter(AsyncMutex* mutex)
            : m_mutex(mutex)
        { }
        bool await_ready() noexcept;
        void await_suspend(std::coroutine_handle<> waiter);
        Lock await_resume() noexcept { return Lock(m_mutex); }

    private:
        AsyncMutex* m_mutex;
    };

    // co_await it to wait for the mutex.
    LockAwaiter lock() { return LockAwaiter(this); }

    // True while a holder runs (or the mutex is being handed to the next waiter).
    bool isLocked() const { return m_locked; }
    // Callers that are waiting for the mutex.
    std::size_t waitingCount() const { return m_waiting.size(); }

private:
    void unlock();

    bool m_locked = false;
    std::deque<std::coroutine_handle<>> m_waiting;
};

} // namespace mervane::core
