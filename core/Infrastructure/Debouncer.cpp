/*
 * Keeps the latest action beside a single-shot timer; the timeout and flush() both go through
 * run(), which empties the slot before calling the action.
 */
#include "core/Infrastructure/Debouncer.h"

namespace mervane::core {

Debouncer::Debouncer(std::chrono::milliseconds interval, QObject* parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(interval);
    connect(&m_timer, &QTimer::timeout, this, &Debouncer::run);
}

void Debouncer::schedule(std::function<void()> action)
{
    m_action = std::move(action);
    // Restarts a running wait: at 50 ms, calls at 0 and 30 ms give one run at 80.
    m_timer.start();
}

void Debouncer::cancel()
{
    m_timer.stop();
    m_action = nullptr;
}

void Debouncer::flush()
{
    if (!isPending())
        return;
    // Stopped before run(), or a wait that the action schedules would be stopped too.
    m_timer.stop();
    run();
}

bool Debouncer::isPending() const
{
    return m_timer.isActive();
}

std::chrono::milliseconds Debouncer::interval() const
{
    return m_timer.intervalAsDuration();
}

void Debouncer::setInterval(std::chrono::milliseconds interval)
{
    m_timer.setInterval(interval);
}

void Debouncer::run()
{
    // Taken first: the action may schedule the next one.
    auto action = std::exchange(m_action, nullptr);
    if (action)
        action();
    Q_EMIT fired();
}

} // namespace mervane::core
