#include "core/Infrastructure/CommandQueue.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace mervane::core {

bool CommandQueue::EnterAwaiter::await_ready() noexcept
{
    if (m_queue->m_busy)
        return false;
    m_queue->m_busy = true;
    return true;
}

void CommandQueue::EnterAwaiter::await_suspend(std::coroutine_handle<> waiter)
{
    m_queue->m_waiting.push_back(waiter);
}

void CommandQueue::leave()
{
    if (m_waiting.empty()) {
        m_busy = false;
        return;
    }
    // The turn goes straight to the first waiter (the queue stays busy), which resumes from the event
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
