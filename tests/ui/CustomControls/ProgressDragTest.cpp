// Where the progress bar's thumb sits and where a drag takes the index.
#include "ui/CustomControls/ProgressDrag.h"

#include <gtest/gtest.h>

#include <limits>

using namespace mervane::ui;

TEST(ProgressDrag, ThumbTravelsTheFreeLength)
{
    EXPECT_EQ(ProgressDrag::thumbOffset(0, 100, 200), 0);
    EXPECT_EQ(ProgressDrag::thumbOffset(50, 100, 200), 100);
    EXPECT_EQ(ProgressDrag::thumbOffset(100, 100, 200), 200);
    EXPECT_EQ(ProgressDrag::thumbOffset(150, 100, 200), 200);
    EXPECT_EQ(ProgressDrag::thumbOffset(-3, 100, 200), 0);
    EXPECT_EQ(ProgressDrag::thumbOffset(5, 0, 200), 0);
    EXPECT_EQ(ProgressDrag::thumbOffset(5, 10, 0), 0);
}

TEST(ProgressDrag, DragMovesTheIndexBySensitivity)
{
    struct Case
    {
        int start;
        double distance;
        double sensitivity;
        int expected;
    };
    const Case cases[] = {
        { 10, 0, 1, 10 },
        { 10, 100, 1, 60 }, // half the track: half the range
        { 10, -100, 1, 0 }, // kept at 0
        { 90, 100, 1, 100 }, // kept at the maximum
        { 10, 100, 0.5, 35 },
        { 10, 100, 2, 100 },
        { 10, 1, 1, 11 }, // 0.5 rounds away from zero
        { 10, 0.9, 1, 10 },
        { 10, std::numeric_limits<double>::quiet_NaN(), 1, 10 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProgressDrag::indexAfterDrag(c.start, c.distance, 100, 200, c.sensitivity), c.expected)
            << c.start << " " << c.distance << " " << c.sensitivity;
    EXPECT_EQ(ProgressDrag::indexAfterDrag(5, 50, 0, 200, 1), 0);
    EXPECT_EQ(ProgressDrag::indexAfterDrag(5, 50, 10, 0, 1), 5);
}
