// Durations in seconds as milliseconds, and the copy feedback without an overlay.
#include "ui/CustomControls/AnimationsHelper.h"
#include "tests/support/AwaitTask.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

using namespace mervane::ui;

// Checks the conversion of seconds to whole milliseconds, and a copy animation run with no view to
// show it in. Fractions are rounded, not cut off: 1.0005 s is 1000.5 ms and gives 1001.
TEST(AnimationsHelper, SecondsBecomeWholeMilliseconds)
{
    EXPECT_EQ(AnimationsHelper::millisecondsFromSeconds(0.3), 300);
    EXPECT_EQ(AnimationsHelper::millisecondsFromSeconds(0), 0);
    EXPECT_EQ(AnimationsHelper::millisecondsFromSeconds(1.0005), 1001);
    // NaN compares false with everything, so range checks written as "below" or "above" would let
    // it through.
    EXPECT_THROW(
        AnimationsHelper::millisecondsFromSeconds(std::numeric_limits<double>::quiet_NaN()), std::invalid_argument);
    EXPECT_THROW(AnimationsHelper::millisecondsFromSeconds(-1), std::invalid_argument);
    // 1e12 s would be 1e15 ms, far beyond a 32-bit int.
    EXPECT_THROW(AnimationsHelper::millisecondsFromSeconds(1e12), std::invalid_argument);
}

TEST(AnimationsHelper, CopyFeedbackWithoutAMainViewEndsAtOnce)
{
    AnimationsHelper* helper = AnimationsHelper::instance();
    mervane::test::awaitTask(helper->CopyAnimation());
    EXPECT_EQ(helper->copyRunCount(), 0);
}
