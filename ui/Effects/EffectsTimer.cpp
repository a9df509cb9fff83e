/*
 * Restarts a single-shot QTimer on each start: five starts 20 ms apart with an interval of 60 ms
 * fire once, with the last function.
 */
#include "ui/Effects/EffectsTimer.h"

namespace mervane::ui {

EffectsTimer::EffectsTimer()
{
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        if (m_fire)
            m_fire();
    });
}

void EffectsTimer::start(std::chrono::milliseconds interval, std::function<void()> fire)
{
    m_fire = std::move(fire);
    m_timer.start(interval);
}

void EffectsTimer::stop()
{
    m_timer.stop();
}

bool EffectsTimer::isActive() const
{
    return m_timer.isActive();
}

} // namespace mervane::ui
