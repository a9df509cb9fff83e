// When a held button repeats its click: the first repeat `Delay` ms after the press, then one every
// `Interval` ms while it is held, unless repeating is switched off. Both waits are at least
// shortestInterval.
//
// The button reports presses and releases; the logic starts and stops the timer and says, on each
// tick, whether to click. A press while the timer runs (a key repeated by the keyboard) does not
// restart the delay. Switching repeating off stops the clicks at the next tick; switching it on in
// the middle of a hold that began while it was off gives no clicks until the next press.
#pragma once

#include "RepeatTimer.h"

#include <Qt>

namespace mervane::ui {

class RepeatClickLogic
{
public:
    explicit RepeatClickLogic(RepeatTimer& timer);

    static constexpr int defaultInterval = 100;
    static constexpr int defaultDelay = 300;
    // No button repeats faster than this, whatever it is asked (an interval of 0 would click on
    // every turn of the event loop).
    static constexpr int shortestInterval = 50;

    int interval() const;
    void setInterval(int milliseconds);
    int delay() const;
    void setDelay(int milliseconds);
    bool isRepeatEnabled() const;
    void setRepeatEnabled(bool enabled);

    // What the button reports. Space down and a left press start the repeat; any key up, the
    // release of the left button and the end of the pressed state stop it.
    void keyDown(int key);
    void keyUp();
    void pointerPressed(Qt::MouseButton button);
    void pointerReleased(Qt::MouseButton button);
    void pressedChanged(bool pressed);

    // Starts the timer with the delay (nothing when repeating is off or the timer already runs).
    void start();
    void stop();
    // The timer ticked; true when the button should click now.
    bool tick();

private:
    RepeatTimer& m_timer;
    int m_interval = defaultInterval;
    int m_delay = defaultDelay;
    bool m_repeatEnabled = true;
};

} // namespace mervane::ui
