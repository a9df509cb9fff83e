/*
 * Picks the interval by precedence, explicit value first, and keeps it within an int's count of
 * milliseconds.
 */
#include "core/Navigation/SlideshowInterval.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace mervane::core {

std::chrono::milliseconds SlideshowInterval::choose(int explicitMilliseconds, double settingSeconds)
{
    constexpr std::int64_t longest = std::numeric_limits<int>::max();
    if (explicitMilliseconds > 0)
        return std::chrono::milliseconds(explicitMilliseconds);
    double seconds = settingSeconds;
    if (!(seconds > 0)) // also NaN
        seconds = DefaultSeconds;
    // Far beyond the longest interval: no need to count ticks.
    if (seconds > static_cast<double>(longest) / 1000.0)
        return std::chrono::milliseconds(longest);
    const auto ticks = static_cast<std::int64_t>(std::llround(seconds * 1e7));
    // The second rounding can carry a value up: 0.00149996 seconds is 14999.6 ticks, so 15000, so
    // 1.5, so 2 ms.
    const auto milliseconds = static_cast<std::int64_t>(std::llround(static_cast<double>(ticks) / 1e4));
    // A setting of 0.0001 seconds has rounded to 0 here; the lower bound lifts it to 1.
    return std::chrono::milliseconds(std::clamp<std::int64_t>(milliseconds, 1, longest));
}

} // namespace mervane::core
