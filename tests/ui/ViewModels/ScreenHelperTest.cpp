// The cached screen record, the placement of a window in the working area and the maximum height of
// secondary windows.
#include "ui/ViewModels/InterfaceState/ScreenHelper.h"

#include <QScreen>
#include <QWindow>

#include <gtest/gtest.h>

using namespace mervane;
using ui::ScreenFacts;
using ui::ScreenHelper;

namespace {

// Sizes are divided by the scaling while positions stay as the system reports them: at scaling 2
// the height 2100 becomes 1050, but the top at 1080 is still 1080. The first position pair is the
// screen's and the second the working area's, so a panel at the top gives 0, 0 and then 0, 28.
TEST(ScreenHelperTest, RecordOfAScreen)
{
    struct Row
    {
        const char* name;
        ScreenFacts screen;
        ui::ScreenSize expected;
    };
    const Row rows[] = {
        { "scaled screen", { QRect(0, 0, 2560, 1440), QRect(0, 0, 2560, 1392), 1.5 },
            { 2560 / 1.5, 928, 2560 / 1.5, 960, 0, 0, 0, 0, 1.5 } },
        { "screen left of the primary one", { QRect(-1920, 0, 1920, 1080), QRect(-1920, 0, 1920, 1040), 1 },
            { 1920, 1040, 1920, 1080, -1920, 0, -1920, 0, 1 } },
        { "panel at the top", { QRect(0, 0, 1280, 800), QRect(0, 28, 1280, 772), 1 },
            { 1280, 772, 1280, 800, 0, 0, 0, 28, 1 } },
        { "double scaling below another screen", { QRect(0, 1080, 3840, 2160), QRect(0, 1080, 3840, 2100), 2 },
            { 1920, 1050, 1920, 1080, 0, 1080, 0, 1080, 2 } },
    };
    for (const Row& r : rows)
        EXPECT_EQ(ScreenHelper::screenSizeFrom(r.screen), r.expected) << r.name;
}

TEST(ScreenHelperTest, CacheStartsEmptyAndFallsBackWithoutAScreen)
{
    // The record is the process's: the tests after this one find it as it was.
    struct RecordKept
    {
        // Copied before the first change and written back by the destructor, so the record is
        // restored even when the test is left early.
        const ui::ScreenSize record = ScreenHelper::screenSize();
        ~RecordKept() { ScreenHelper::setScreenSize(record); }
    } kept;
    ScreenHelper::setScreenSize({});
    EXPECT_EQ(ScreenHelper::screenSize(), ui::ScreenSize {});
    // An empty record still gives a usable limit, the lowest step of 450.
    EXPECT_EQ(ScreenHelper::GetWindowMaxHeight(), 450);
    // A null screen is allowed and stores the fallback record. Its working height of 1050 lies
    // past the last step, hence 750 below.
    ScreenHelper::UpdateScreenSize(nullptr);
    EXPECT_EQ(ScreenHelper::screenSize(), ui::ScreenSize::fallback());
    EXPECT_EQ(ScreenHelper::screenSize().WorkingAreaHeight, 1050);
    EXPECT_EQ(ScreenHelper::GetWindowMaxHeight(), 750);
}

TEST(ScreenHelperTest, MaximumHeightOfSecondaryWindows)
{
    // The steps do not close on the same side. 500 and 600 still belong to the lower step, so 500
    // gives 450 and 500.5 gives 500, while 700 and 750 already open the next one. NaN compares
    // false with everything and has to end at the lowest step.
    const std::pair<double, int> rows[]
        = { { 0, 450 }, { 480, 450 }, { 500, 450 }, { 500.5, 500 }, { 599, 500 }, { 600, 500 }, { 600.5, 550 },
              { 699, 550 }, { 700, 720 }, { 749, 720 }, { 750, 750 }, { 928, 750 }, { std::nan(""), 450 } };
    for (const auto& [height, expected] : rows)
        EXPECT_EQ(ScreenHelper::windowMaxHeightFor(height), expected) << height;
}

TEST(ScreenHelperTest, WindowMovesIntoTheWorkingArea)
{
    struct Row
    {
        const char* name;
        ScreenFacts screen;
        QSizeF window;
        QPointF position;
        ui::WorkingAreaPlacement expected;
    };
    // The expected values are the new position followed by the size of the working area, here
    // divided by the scaling. Off the right edge, x becomes 1920 - 800 = 1120 and y stays. At
    // scaling 2 the area is 1280 / 2 by 680 / 2, so 640 by 340; a window of 800 by 600 cannot fit
    // and goes to the area's top left corner.
    const Row rows[] = {
        { "too large at scaling 2", { QRect(0, 0, 1280, 720), QRect(0, 0, 1280, 680), 2 }, { 800, 600 }, { 900, 300 },
            { 0, 0, 640, 340 } },
        { "already inside", { QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040), 1 }, { 800, 600 }, { 100, 200 },
            { 100, 200, 1920, 1040 } },
        { "off the right edge", { QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040), 1 }, { 800, 600 }, { 1500, 200 },
            { 1120, 200, 1920, 1040 } },
        { "above a top panel", { QRect(0, 0, 1920, 1080), QRect(0, 30, 1920, 1050), 1 }, { 800, 600 }, { 10, 0 },
            { 10, 30, 1920, 1050 } },
        { "screen on the left", { QRect(-1920, 0, 1920, 1080), QRect(-1920, 0, 1920, 1040), 1 }, { 800, 600 },
            { -2500, 100 }, { -1920, 100, 1920, 1040 } },
        { "scaling not above 0 counts as 1", { QRect(0, 0, 1000, 800), QRect(0, 0, 1000, 800), 0 }, { 400, 300 },
            { 900, 700 }, { 600, 500, 1000, 800 } },
    };
    for (const Row& r : rows)
        EXPECT_EQ(ScreenHelper::constrainToWorkingArea(r.screen, r.window, r.position), r.expected) << r.name;
}

} // namespace
