#include "core/Navigation/HeldKeyThrottle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace mervane::core;
using namespace std::chrono_literals;

TEST(HeldKeyThrottleTest, RequestsInsideTheIntervalAreDropped)
{
    HeldKeyThrottle throttle;
    const auto t0 = HeldKeyThrottle::Clock::time_point {} + 10s;
    EXPECT_TRUE(throttle.tryAcquire(t0, 0.3, true));
    EXPECT_FALSE(throttle.tryAcquire(t0 + 100ms, 0.3, true));
    EXPECT_FALSE(throttle.tryAcquire(t0 + 299ms, 0.3, true));
    EXPECT_TRUE(throttle.tryAcquire(t0 + 300ms, 0.3, true));
    // Dropped requests do not move the interval: the next one counts from 300 ms.
    EXPECT_FALSE(throttle.tryAcquire(t0 + 450ms, 0.3, true));
    EXPECT_TRUE(throttle.tryAcquire(t0 + 600ms, 0.3, true));
}

TEST(HeldKeyThrottleTest, ReleasedKeyForgetsTheInterval)
{
    HeldKeyThrottle throttle;
    const auto t0 = HeldKeyThrottle::Clock::time_point {} + 10s;
    EXPECT_TRUE(throttle.tryAcquire(t0, 0.3, true));
    EXPECT_FALSE(throttle.tryAcquire(t0 + 50ms, 0.3, false));
    EXPECT_TRUE(throttle.tryAcquire(t0 + 60ms, 0.3, true));
}

TEST(HeldKeyThrottleTest, IntervalForOddSettings)
{
    EXPECT_EQ(HeldKeyThrottle::intervalFor(0.3), 300ms);
    // A speed of 0 (reachable by editing the file) still leaves a floor between held-key steps.
    EXPECT_EQ(HeldKeyThrottle::intervalFor(0), 50ms);
    EXPECT_EQ(HeldKeyThrottle::intervalFor(0.01), 50ms);
    EXPECT_EQ(HeldKeyThrottle::intervalFor(-1), 300ms);
    EXPECT_EQ(HeldKeyThrottle::intervalFor(std::nan("")), 300ms);
    EXPECT_EQ(HeldKeyThrottle::intervalFor(std::numeric_limits<double>::infinity()), 3600s);
    EXPECT_EQ(HeldKeyThrottle::intervalFor(1e300), 3600s);

    // With a speed of 0 a held key still steps at most once per floor interval: its repeats are
    // dropped, not run at once one after the other.
    HeldKeyThrottle throttle;
    const auto t0 = HeldKeyThrottle::Clock::time_point {} + 10s;
    EXPECT_TRUE(throttle.tryAcquire(t0, 0, true));
    EXPECT_FALSE(throttle.tryAcquire(t0 + 30ms, 0, true));
    EXPECT_TRUE(throttle.tryAcquire(t0 + 50ms, 0, true));
}
