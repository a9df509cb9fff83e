/*
 * Checks how the slideshow delay is chosen from an explicit value in milliseconds and a setting in
 * seconds. A positive explicit value wins; otherwise the setting is converted and rounded. Each
 * table row is one call, and a failure prints the row's name.
 */
#include "core/Navigation/SlideshowInterval.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace mervane::core;
using std::chrono::milliseconds;

TEST(SlideshowIntervalTest, Table)
{
    struct Case
    {
        const char* name;
        int explicitMs;
        double seconds;
        milliseconds expected;
    };
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    // A zero, negative or NaN setting falls back to 5000 ms, while one that is too large is capped
    // at the largest int. A tiny positive setting gives 1 ms rather than 0, so it never produces
    // an empty delay.
    const Case cases[] {
        { "default setting", 0, 5, milliseconds(5000) },
        { "menu entry of 2 s wins over the setting", 2000, 7, milliseconds(2000) },
        { "menu entry of 120 s", 120000, 5, milliseconds(120000) },
        { "button passes 0: the setting", 0, 12.5, milliseconds(12500) },
        { "negative explicit: the setting", -5, 3, milliseconds(3000) },
        { "two decimals", 0, 1.25, milliseconds(1250) },
        { "ticks rounded", 0, 0.00000004, milliseconds(1) },
        { "sub-millisecond rounds", 0, 1.0004, milliseconds(1000) },
        { "half millisecond rounds up", 0, 1.0005, milliseconds(1001) },
        { "zero setting: default", 0, 0, milliseconds(5000) },
        { "negative setting: default", 0, -2, milliseconds(5000) },
        { "NaN setting: default", 0, nan, milliseconds(5000) },
        { "huge setting: longest timer", 0, 1e300, milliseconds(std::numeric_limits<int>::max()) },
        { "infinite setting: longest timer", 0, inf, milliseconds(std::numeric_limits<int>::max()) },
    };
    for (const Case& c : cases)
        EXPECT_EQ(SlideshowInterval::choose(c.explicitMs, c.seconds), c.expected) << c.name;
}
