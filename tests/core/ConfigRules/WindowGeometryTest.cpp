/*
 * Checks how a saved window rectangle is made usable again on a recorded screen. A stored geometry
 * and a screen go through normalizeWindowGeometry, which replaces unusable numbers and limits the
 * size before it judges the position, so a window that was only too large keeps its corner. The
 * margin repair and the cut to whole device pixels are tested on their own. The tests share only
 * constants and the screen builder, so they can run in any order.
 */
#include "core/Config/Rules/WindowGeometry.h"

#include <gtest/gtest.h>

#include <limits>

using namespace mervane::core;

namespace {

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

RecordedScreen screen(double w, double h, double scaling = 1, QPointF origin = QPointF(0, 0))
{
    RecordedScreen s;
    s.WorkingAreaWidth = w;
    s.WorkingAreaHeight = h;
    s.WorkingAreaTopLeft = origin;
    s.Scaling = scaling;
    return s;
}

} // namespace

TEST(WindowGeometryTest, NormalizeWindowGeometry)
{
    RecordedScreen noWorkingArea = screen(1920, 1050);
    // With the working area's corner empty, the position is judged from ScreenTopLeft. A stored
    // corner of (0, 0) then lies outside (100, 50), which gives Left 100 + (1920 - 800) / 2 = 660
    // and Top 50 + (1050 - 600) / 2 = 275.
    noWorkingArea.WorkingAreaTopLeft.reset();
    noWorkingArea.ScreenTopLeft = QPointF(100, 50);

    struct Case
    {
        const char* name;
        StoredWindowGeometry stored;
        RecordedScreen screen;
        StoredWindowGeometry expected;
    };
    // A position is kept or both coordinates are centred; a window is never just pushed back to
    // the nearest edge. At scaling 2 the area is 3840 x 2100 device pixels and a 1000 x 600 window
    // covers 2000 x 1200, so 3000 + 2000 overruns and Left becomes (3840 - 2000) / 2 = 920.
    const Case cases[] {
        { "defaults on a large screen fit and stay", { 0, 0, 750, 1024 }, screen(1920, 1050), { 0, 0, 750, 1024 } },
        { "defaults on 1366x728: height becomes the working area", { 0, 0, 750, 1024 }, screen(1366, 728),
            { 0, 0, 750, 728 } },
        { "width 300 becomes the minimum 450 and the position stays", { 10, 10, 300, 500 }, screen(1366, 728),
            { 10, 10, 450, 500 } },
        { "Left -20 left of the working area: centred", { -20, 10, 800, 600 }, screen(1920, 1050),
            { 560, 225, 800, 600 } },
        { "right edge beyond the working area: centred", { 1200, 0, 800, 600 }, screen(1920, 1050),
            { 560, 225, 800, 600 } },
        { "exactly fitting at the far corner stays", { 1120, 450, 800, 600 }, screen(1920, 1050),
            { 1120, 450, 800, 600 } },
        { "working area narrower than 450: minimum is the working area", { 0, 0, 300, 300 }, screen(400, 420),
            { 0, 0, 400, 420 } },
        { "size not finite: 750 limited", { 0, 0, notANumber, infinity }, screen(1920, 700), { 0, 0, 750, 700 } },
        { "position not finite: centred", { notANumber, 0, 800, 600 }, screen(1920, 1050), { 560, 225, 800, 600 } },
        { "scaling 2 measures the window in device pixels", { 3000, 0, 1000, 600 }, screen(1920, 1050, 2),
            { 920, 450, 1000, 600 } },
        { "scaling that is not positive counts as 1", { 1000, 0, 1000, 600 }, screen(1920, 1050, -1),
            { 460, 225, 1000, 600 } },
        { "working area that is not positive counts as 1920 x 1050", { 0, 0, 2000, 2000 }, screen(0, notANumber),
            { 0, 0, 1920, 1050 } },
        { "second screen origin", { 1900, 0, 800, 600 }, screen(1920, 1050, 1, QPointF(1920, 0)),
            { 2480, 225, 800, 600 } },
        { "no working area: the screen's corner", { 0, 0, 800, 600 }, noWorkingArea, { 660, 275, 800, 600 } },
    };
    for (const auto& c : cases) {
        const StoredWindowGeometry got = normalizeWindowGeometry(c.stored, c.screen);
        EXPECT_EQ(got.Left, c.expected.Left) << c.name;
        EXPECT_EQ(got.Top, c.expected.Top) << c.name;
        EXPECT_EQ(got.Width, c.expected.Width) << c.name;
        EXPECT_EQ(got.Height, c.expected.Height) << c.name;
    }
}

TEST(WindowGeometryTest, RepairMargin)
{
    // The -0.5 case shows that the sign is tested before any cut to a whole number, which would
    // turn it into an accepted 0.
    const std::pair<double, double> cases[] { { -5, 45 }, { -0.5, 45 }, { 0, 0 }, { 15, 15 }, { 100, 100 } };
    for (const auto& [stored, expected] : cases)
        EXPECT_EQ(repairMargin(stored), expected) << stored;
}

TEST(WindowGeometryTest, ToWholeDevicePixel)
{
    // The fraction is dropped towards zero, not floored. Converting NaN or an out-of-range double
    // to an integer is undefined in C++, so these inputs need defined results: 0 or the nearer
    // limit.
    const std::pair<double, std::int32_t> cases[] {
        { 10.9, 10 },
        { -10.9, -10 },
        { notANumber, 0 },
        { 1e12, std::numeric_limits<std::int32_t>::max() },
        { -1e12, std::numeric_limits<std::int32_t>::min() },
        { infinity, std::numeric_limits<std::int32_t>::max() },
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(toWholeDevicePixel(value), expected) << value;
}
