// How the second-valued settings (NavSpeed, SlideShowTimer) become timer intervals.
//
// Values are not clamped to sensible intervals here: the slideshow and held-key timers decide what to
// do with an interval of 0 or less (only an edited file can hold one).
#pragma once

#include <cstdint>

namespace mervane::core {

// Milliseconds through 100-nanosecond ticks: ticks = seconds x 10,000,000 truncated toward zero,
// milliseconds = ticks / 10,000, limited to +-922,337,203,685,477. 0.3 gives 300, 5 gives 5000. A value
// that is not a number gives 0.
double secondsToMilliseconds(double seconds);

// The same truncated to whole milliseconds within the 32-bit range (the repeat buttons' interval).
std::int32_t secondsToWholeMilliseconds(double seconds);

} // namespace mervane::core
