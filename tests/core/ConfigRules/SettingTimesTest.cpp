/*
 * Checks the conversion of seconds to milliseconds, which goes through whole ticks of 100
 * nanoseconds and clamps huge values.
 */
#include "core/Config/Rules/SettingTimes.h"

#include <gtest/gtest.h>

#include <limits>

using namespace mervane::core;

TEST(SettingTimesTest, SecondsBecomeMillisecondsThroughTicks)
{
    struct Case
    {
        double seconds;
        double milliseconds;
        std::int32_t whole;
    };
    // Fractions of a tick are dropped: 0.00001234 s is 123.4 ticks, so 123 remain, which is 0.0123
    // ms. The whole form then cuts 569.9999 to 569 instead of rounding it.
    const Case cases[] {
        { 0.3, 300, 300 },
        { 5, 5000, 5000 },
        { 2.5, 2500, 2500 },
        { 0.57, 569.9999, 569 }, // 0.57 x 10^7 is just below 5,700,000 ticks
        { 0.00001234, 0.0123, 0 },
        { -1, -1000, -1000 },
        { 1e300, 922'337'203'685'477.0, std::numeric_limits<std::int32_t>::max() },
        { -1e300, -922'337'203'685'477.0, std::numeric_limits<std::int32_t>::min() },
        { std::numeric_limits<double>::quiet_NaN(), 0, 0 },
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(secondsToMilliseconds(c.seconds), c.milliseconds) << c.seconds;
        EXPECT_EQ(secondsToWholeMilliseconds(c.seconds), c.whole) << c.seconds;
    }
}
