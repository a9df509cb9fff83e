// Held-key navigation advances at most once per NavSpeed seconds: requests that come sooner are
// dropped, never queued, so auto-repeat cannot pile up decodes. Lives on the GUI thread.
#pragma once

#include <chrono>
#include <optional>

namespace mervane::core {

class HeldKeyThrottle
{
public:
    using Clock = std::chrono::steady_clock;

    // Held keys never step faster than this, whatever the setting says (0 would let every repeat of
    // the keyboard through, faster than pictures can be shown).
    static constexpr double ShortestIntervalSeconds = 0.05;

    // The interval for a NavSpeed setting in seconds, at least ShortestIntervalSeconds; a negative or
    // non-numeric value counts as the default 0.3 seconds.
    static std::chrono::nanoseconds intervalFor(double navSpeedSeconds);

    // True when a held-key step may run now (it then starts a new interval). A request inside the
    // interval is dropped; when the key has already been released, the interval is also forgotten,
    // so the next held-key step runs at once.
    bool tryAcquire(Clock::time_point now, double navSpeedSeconds, bool keyStillHeld);

    void reset() { m_intervalStart.reset(); }

private:
    std::optional<Clock::time_point> m_intervalStart;
};

} // namespace mervane::core
