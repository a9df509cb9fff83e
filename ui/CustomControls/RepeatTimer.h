// The timer a repeating button drives: the real one ticks on the GUI thread, tests drive a fake one.
#pragma once

namespace mervane::ui {

class RepeatTimer
{
public:
    virtual ~RepeatTimer() = default;

    virtual bool isActive() const = 0;
    virtual int interval() const = 0;
    // Changing the interval of a running timer restarts its count from now.
    virtual void setInterval(int milliseconds) = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
};

} // namespace mervane::ui
