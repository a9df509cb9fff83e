// The one-shot timer of the preview's wait for quiet (60 ms after the last change). EffectsTimer is
// the program's; tests drive one of their own.
#pragma once

#include <chrono>
#include <functional>

namespace mervane::ui {

class IEffectsTimer
{
public:
    virtual ~IEffectsTimer() = default;

    // (Re)starts the wait: `fire` runs once `interval` has passed without another start or a stop.
    virtual void start(std::chrono::milliseconds interval, std::function<void()> fire) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
};

} // namespace mervane::ui
