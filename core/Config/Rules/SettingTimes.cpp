#include "core/Config/Rules/SettingTimes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace mervane::core {

double secondsToMilliseconds(double seconds)
{
    if (std::isnan(seconds))
        return 0;
    const double ticks = std::trunc(seconds * 10'000'000.0);
    // The limit is the 64-bit tick range in milliseconds.
    constexpr double limit = 922'337'203'685'477.0;
    return std::clamp(ticks / 10'000.0, -limit, limit);
}

std::int32_t secondsToWholeMilliseconds(double seconds)
{
    const double ms = std::trunc(secondsToMilliseconds(seconds));
    constexpr double low = std::numeric_limits<std::int32_t>::min();
    constexpr double high = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(ms, low, high));
}

} // namespace mervane::core
