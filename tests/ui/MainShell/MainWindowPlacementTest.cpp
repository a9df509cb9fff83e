/*
 * Pins down the rectangle the main window gets from its current one, a request and the screen's
 * working area. The small builders fill just the request fields a case is about. The first test
 * runs a table through place, where the size is settled first, then the position, and the result
 * is held inside the area last. The others use an area whose origin is not (0, 0) and an empty
 * area that limits nothing. It is pure arithmetic on rectangles, so no window is created.
 */
#include "ui/Views/Main/Window/MainWindowPlacement.h"

#include <gtest/gtest.h>

namespace {

using mervane::ui::MainWindowPlacement;
using mervane::ui::PlacementRequest;

PlacementRequest resizeTo(QSize size)
{
    PlacementRequest request;
    request.Size = size;
    return request;
}

// The minimum can come alone or with a wanted size; with both, each dimension takes the larger
// one, so 302 x 900 against 818 x 736 becomes 818 x 900.
PlacementRequest atLeast(QSize minimum, std::optional<QSize> size = std::nullopt)
{
    PlacementRequest request;
    request.Size = size;
    request.MinimumSize = minimum;
    return request;
}

// Without a size the window keeps the one it has: 600 x 400 is centred at x = (1920 - 600) / 2 =
// 660.
PlacementRequest centred(std::optional<QSize> size = std::nullopt)
{
    PlacementRequest request;
    request.Size = size;
    request.CentreOnScreen = true;
    return request;
}

TEST(MainWindowPlacement, FinalRectangle)
{
    // A 1920 x 1080 screen with a 60-pixel dock along its bottom.
    const QRect area(0, 0, 1920, 1020);
    struct Row
    {
        const char* name;
        QRect current;
        PlacementRequest request;
        QRect expected;
    };
    // Growth is shared between both sides: 100 + (800 - 1000) / 2 = 0. Keeping inside comes after
    // that: the last row reaches x = 1700 + (200 - 818) / 2 = 1391 and is then pulled back to 1920
    // - 818 = 1102.
    const Row rows[] = {
        { "grows about its centre", QRect(100, 100, 800, 600), resizeTo({ 1000, 700 }), QRect(0, 50, 1000, 700) },
        { "shrinks about its centre", QRect(500, 300, 800, 600), resizeTo({ 400, 300 }), QRect(700, 450, 400, 300) },
        { "an odd half-difference is cut toward zero", QRect(500, 300, 801, 601), resizeTo({ 800, 600 }),
            QRect(500, 300, 800, 600) },
        { "a tall picture near the top stays below the top edge", QRect(760, 270, 402, 460), resizeTo({ 402, 1018 }),
            QRect(760, 0, 402, 1018) },
        { "a wide picture near the left edge stays right of it", QRect(10, 300, 602, 460), resizeTo({ 1602, 460 }),
            QRect(0, 300, 1602, 460) },
        { "never below the dock", QRect(600, 700, 800, 300), resizeTo({ 800, 600 }), QRect(600, 420, 800, 600) },
        { "a window larger than the working area is cut to it", QRect(0, 0, 800, 600), resizeTo({ 2400, 1300 }),
            QRect(0, 0, 1920, 1020) },
        { "centred in the working area", QRect(3, 4, 600, 400), centred(), QRect(660, 310, 600, 400) },
        { "centred with its new size", QRect(3, 4, 600, 400), centred(QSize(1000, 800)), QRect(460, 110, 1000, 800) },
        { "nothing asked, already inside: unchanged", QRect(40, 50, 800, 600), PlacementRequest {},
            QRect(40, 50, 800, 600) },
        { "nothing asked but outside: brought back", QRect(5000, -300, 800, 600), PlacementRequest {},
            QRect(1120, 0, 800, 600) },
        { "a size that is empty is no request", QRect(40, 50, 800, 600), resizeTo({ 0, 0 }), QRect(40, 50, 800, 600) },
        { "smaller than its minimum: grows about its centre", QRect(500, 300, 400, 300), atLeast({ 818, 736 }),
            QRect(291, 82, 818, 736) },
        { "a fitted size below the minimum takes the minimum", QRect(500, 300, 400, 300),
            atLeast({ 818, 736 }, QSize(302, 900)), QRect(291, 0, 818, 900) },
        { "already large enough: unchanged", QRect(40, 50, 1000, 800), atLeast({ 818, 736 }),
            QRect(40, 50, 1000, 800) },
        { "grown near an edge, kept inside", QRect(1700, 900, 200, 100), atLeast({ 818, 736 }),
            QRect(1102, 284, 818, 736) },
    };
    for (const Row& row : rows)
        EXPECT_EQ(MainWindowPlacement::place(row.current, row.request, area), row.expected) << row.name;
}

TEST(MainWindowPlacement, WorkingAreaAwayFromTheOrigin)
{
    // A panel along the top and a screen to the left of the primary one.
    EXPECT_EQ(
        MainWindowPlacement::place(QRect(-1800, 0, 500, 500), resizeTo({ 500, 900 }), QRect(-1920, 40, 1920, 1040)),
        QRect(-1800, 40, 500, 900));
    // The far edges count from the area's own origin: the lowest top edge is 40 + 1040 - 200 =
    // 880, not 1040 - 200.
    EXPECT_EQ(MainWindowPlacement::keepInside(QRect(-3000, 2000, 300, 200), QRect(-1920, 40, 1920, 1040)),
        QRect(-1920, 880, 300, 200));
}

TEST(MainWindowPlacement, UnknownScreenConstrainsNothing)
{
    // The resize about the centre still happens, -500 + (300 - 400) / 2 = -550, but nothing pulls
    // the result back.
    EXPECT_EQ(MainWindowPlacement::place(QRect(-500, -500, 300, 200), resizeTo({ 400, 300 }), QRect()),
        QRect(-550, -550, 400, 300));
    EXPECT_TRUE(MainWindowPlacement::isInside(QRect(-500, -500, 300, 200), QRect()));
    // One pixel above the top edge is already outside, while a window that fills the area exactly
    // counts as inside.
    EXPECT_FALSE(MainWindowPlacement::isInside(QRect(0, -1, 300, 200), QRect(0, 0, 1920, 1020)));
    EXPECT_TRUE(MainWindowPlacement::isInside(QRect(0, 0, 1920, 1020), QRect(0, 0, 1920, 1020)));
}

} // namespace
