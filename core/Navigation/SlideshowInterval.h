// The slideshow's interval: an explicit number of milliseconds from the image menu, or the
// SlideShowTimer setting in seconds.
#pragma once

#include <chrono>

namespace mervane::core {

class SlideshowInterval
{
public:
    static constexpr double DefaultSeconds = 5;

    // The interval for a request: explicitMilliseconds when above 0, else the setting. The setting is
    // taken in whole 100-nanosecond ticks (rounded) and then in milliseconds (rounded); a setting that
    // is not a positive number gives the default of 5 seconds. The result lies between 1 ms and the
    // longest interval a timer takes (about 24.8 days).
    static std::chrono::milliseconds choose(int explicitMilliseconds, double settingSeconds);
};

} // namespace mervane::core
