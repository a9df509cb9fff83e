// Where the calendar and the clock of a date and time picker open inside their window: above the
// button with room, below it without, inside the window in every case.
#include "ui/CustomControls/FlyoutPlacement.h"

#include <gtest/gtest.h>

using mervane::ui::FlyoutPlacement;

namespace {

// Runs a table of opener positions and flyout sizes through one placement call, with a fixed
// window and a gap of 2. Each row gives the expected top left corner and the side chosen. A
// general check then confirms that a flyout small enough for the window lies wholly inside it.
TEST(FlyoutPlacementTest, AboveWithRoomElseBelowElseInsideOnTheRoomierSide)
{
    struct Case
    {
        const char* what;
        QRectF opener;
        QSizeF size;
        // Centres the flyout on the opener in all rows but the last: 400 + 35 / 2 - 274 / 2 =
        // 280.5.
        double preferredLeft;
        QPointF topLeft;
        bool below;
    };
    const QSizeF window(850, 495);
    // Above, the top is 400 - 2 - 330 = 68; below, it is 100 + 35 + 2 = 137. With 460 of height
    // and the opener at 60, there is 58 above and 398 below, so below wins and the top is pulled
    // up to 495 - 460 = 35.
    const Case cases[] = {
        { "room above", QRectF(400, 400, 35, 35), QSizeF(274, 330), 280.5, QPointF(280.5, 68), false },
        { "exactly enough room above", QRectF(400, 332, 35, 35), QSizeF(274, 330), 280.5, QPointF(280.5, 0), false },
        { "no room above, room below", QRectF(400, 100, 35, 35), QSizeF(274, 330), 280.5, QPointF(280.5, 137), true },
        { "room on neither side, more below", QRectF(400, 60, 35, 35), QSizeF(330, 460), 252.5, QPointF(252.5, 35),
            true },
        { "room on neither side, more above", QRectF(400, 300, 35, 35), QSizeF(330, 397), 252.5, QPointF(252.5, 0),
            false },
        { "past the right edge", QRectF(720, 400, 35, 35), QSizeF(274, 330), 600.5, QPointF(576, 68), false },
        { "past the left edge", QRectF(10, 400, 35, 35), QSizeF(274, 330), -109.5, QPointF(0, 68), false },
        { "wider and taller than the window", QRectF(400, 200, 35, 35), QSizeF(900, 600), 300, QPointF(0, 0), true },
    };
    for (const Case& c : cases) {
        const FlyoutPlacement placement = FlyoutPlacement::place(c.opener, c.size, window, 2, c.preferredLeft);
        EXPECT_EQ(placement.topLeft, c.topLeft) << c.what;
        EXPECT_EQ(placement.below, c.below) << c.what;
        // The oversized row cannot be contained; it is pinned to the top left corner instead.
        if (c.size.width() <= window.width() && c.size.height() <= window.height()) {
            EXPECT_TRUE(QRectF(QPointF(0, 0), window).contains(QRectF(placement.topLeft, c.size))) << c.what;
        }
    }
}

} // namespace
