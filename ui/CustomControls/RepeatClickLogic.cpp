/*
 * Decides when a held button clicks, using only the RepeatTimer interface. A press arms the timer
 * with the delay, the first tick changes it to the interval, and a release stops it.
 */
#include "RepeatClickLogic.h"

#include <algorithm>

namespace mervane::ui {

RepeatClickLogic::RepeatClickLogic(RepeatTimer& timer)
    : m_timer(timer)
{ }

int RepeatClickLogic::interval() const
{
    return m_interval;
}

void RepeatClickLogic::setInterval(int milliseconds)
{
    // Raised to the floor, so 0 becomes 50. During a hold a new value is taken up at the next
    // tick.
    m_interval = std::max(shortestInterval, milliseconds);
}

int RepeatClickLogic::delay() const
{
    return m_delay;
}

void RepeatClickLogic::setDelay(int milliseconds)
{
    m_delay = std::max(shortestInterval, milliseconds);
}

bool RepeatClickLogic::isRepeatEnabled() const
{
    return m_repeatEnabled;
}

void RepeatClickLogic::setRepeatEnabled(bool enabled)
{
    m_repeatEnabled = enabled;
}

void RepeatClickLogic::keyDown(int key)
{
    if (key == Qt::Key_Space)
        start();
}

void RepeatClickLogic::keyUp()
{
    stop();
}

void RepeatClickLogic::pointerPressed(Qt::MouseButton button)
{
    if (button == Qt::LeftButton)
        start();
}

void RepeatClickLogic::pointerReleased(Qt::MouseButton button)
{
    if (button == Qt::LeftButton)
        stop();
}

void RepeatClickLogic::pressedChanged(bool pressed)
{
    if (!pressed)
        stop();
}

void RepeatClickLogic::start()
{
    if (!m_repeatEnabled || m_timer.isActive())
        return;
    m_timer.setInterval(m_delay);
    m_timer.start();
}

void RepeatClickLogic::stop()
{
    m_timer.stop();
}

bool RepeatClickLogic::tick()
{
    // Switched off during a hold: the timer keeps running until the release stops it.
    if (!m_repeatEnabled)
        return false;
    // With a delay of 300 and an interval of 100, clicks come at 300, 400 and 500 ms. Set only
    // when different, since setting it restarts the running count.
    if (m_timer.interval() != m_interval)
        m_timer.setInterval(m_interval);
    return true;
}

} // namespace mervane::ui
