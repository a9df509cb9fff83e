/*
 * Compares the caller's clock reading with the start of the last granted interval, whose length is
 * worked out afresh for each request.
 */
#include "core/Navigation/HeldKeyThrottle.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace mervane::core {

std::chrono::nanoseconds HeldKeyThrottle::intervalFor(double navSpeedSeconds)
{
    constexpr double defaultSeconds = 0.3;
    // More than an hour between two steps is no navigation speed: cap it there.
    constexpr double longestSeconds = 3600;
    double seconds = navSpeedSeconds;
    // NaN has to be replaced before the clamp, which cannot order it. Of the infinities, only the
    // positive one means a very long interval.
    if (!std::isfinite(seconds) || seconds < 0)
        seconds = std::isinf(seconds) && seconds > 0 ? longestSeconds : defaultSeconds;
    seconds = std::clamp(seconds, ShortestIntervalSeconds, longestSeconds);
    return std::chrono::nanoseconds(static_cast<std::int64_t>(std::llround(seconds * 1e9)));
}

bool HeldKeyThrottle::tryAcquire(Clock::time_point now, double navSpeedSeconds, bool keyStillHeld)
{
    const std::chrono::nanoseconds interval = intervalFor(navSpeedSeconds);
    // A dropped request never moves the start forward, so steady repeats cannot postpone the next
    // step.
    if (m_intervalStart && now - *m_intervalStart < interval) {
        if (!keyStillHeld)
            m_intervalStart.reset();
        return false;
    }
    m_intervalStart = now;
    return true;
}

} // namespace mervane::core
