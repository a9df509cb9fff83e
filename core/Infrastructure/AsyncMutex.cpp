#include "core/Infrastructure/AsyncMutex.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace mervane::core {

bool AsyncMutex::LockAwaiter::await_ready() noexcept
{
    if (m_mutex->m_locked)
        return false;
    m_mutex->m_locked = true;
    return true;
}

void AsyncMutex::LockAwaiter::await_suspend(std::coroutine_handle<> waiter)
{
    m_mutex->m_waiting.push_back(waiter);
}

void AsyncMutex::unlock()
{
    if (m_waiting.empty()) {
        m_locked = false;
        return;
    }
    // The mutex goes straight to the first waiter (it stays locked), which resumes from the event
    // loop rather than inside the code that is just returning.
    const std::coroutine_handle<> next = m_waiting.front();
    m_waiting.pop_front();
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            app, [next] { next.resume(); }, Qt::QueuedConnection);
    else
        next.resume();
}

} // namespace mervane::core
