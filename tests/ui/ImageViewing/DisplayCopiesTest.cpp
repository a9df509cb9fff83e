// The screen that display copies are made for, and the scale the drawing control draws at.
#include "ui/ImageViewing/DisplayCopies.h"

#include <gtest/gtest.h>

#include <cmath>

using mervane::ui::DisplayCopies;

namespace {

// The shown size is static state that outlives a test, so it is cleared on both sides of each one;
// no test here depends on the order they run in.
class DisplayCopiesTest : public ::testing::Test
{
protected:
    void SetUp() override { DisplayCopies::clear(); }
    void TearDown() override { DisplayCopies::clear(); }
};

TEST_F(DisplayCopiesTest, CopyScaleFollowsTheShownSize)
{
    struct Row
    {
        const char* name;
        QSizeF picture, shown;
        double scale;
    };
    // Both photograph rows expect about 0.354, above the shown share of either side (0.32 and 0.27
    // at 1920 x 1080), so the copy is never smaller than what is shown. The third row has ratios
    // 0.5 and 0.4 and still expects full scale.
    const Row rows[] = {
        { "a photograph on a full-hd screen", { 6000, 4000 }, { 1920, 1080 }, std::pow(2.0, -1.5) },
        { "the same photograph fitted to its height", { 6000, 4000 }, { 1620, 1080 }, std::pow(2.0, -1.5) },
        { "shown at half its size or more", { 2000, 1000 }, { 1000, 400 }, 1.0 },
        { "nothing shown yet", { 6000, 4000 }, { 0, 0 }, 1.0 },
        { "an empty picture", { 0, 0 }, { 1920, 1080 }, 1.0 },
    };
    for (const Row& r : rows)
        EXPECT_DOUBLE_EQ(DisplayCopies::copyScaleFor(r.picture, r.shown), r.scale) << r.name;
}

TEST_F(DisplayCopiesTest, TheScreenSizeIsKeptUntilCleared)
{
    EXPECT_TRUE(DisplayCopies::shownSize().isEmpty());
    DisplayCopies::setShownSize(QSizeF(3840, 2160));
    EXPECT_EQ(DisplayCopies::shownSize(), QSizeF(3840, 2160));
    DisplayCopies::clear();
    EXPECT_TRUE(DisplayCopies::shownSize().isEmpty());
}

} // namespace
