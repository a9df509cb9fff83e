/*
 * A single-shot timer stands for the open interval. While it runs, submit() only fills m_pending;
 * its timeout passes that action to runNow(), which starts it again.
 */
#include "core/Infrastructure/Throttle.h"

namespace mervane::core {

Throttle::Throttle(std::chrono::milliseconds interval, QObject* parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(interval);
    connect(&m_timer, &QTimer::timeout, this, &Throttle::intervalEnded);
}

void Throttle::submit(std::function<void()> action)
{
    if (m_timer.isActive()) {
        m_pending = std::move(action);
        return;
    }
    runNow(std::move(action));
}

void Throttle::cancel()
{
    // The timer keeps running, so a submit right after this still waits.
    m_pending = nullptr;
}

bool Throttle::isPending() const
{
    return static_cast<bool>(m_pending);
}

std::chrono::milliseconds Throttle::interval() const
{
    return m_timer.intervalAsDuration();
}

void Throttle::setInterval(std::chrono::milliseconds interval)
{
    m_timer.setInterval(interval);
}

void Throttle::runNow(std::function<void()> action)
{
    // The interval opens before the action runs, so a submit from inside the action waits its turn.
    m_timer.start();
    if (action)
        action();
    Q_EMIT fired();
}

void Throttle::intervalEnded()
{
    // Emptied before the action runs, so an action submitted from inside it is kept for the next
    // interval.
    if (m_pending)
        runNow(std::exchange(m_pending, nullptr));
}

} // namespace mervane::core
