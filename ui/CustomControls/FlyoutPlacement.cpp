/*
 * Picks the side of the opener from the room left above and below it, then fits the flyout's edges
 * into the window.
 */
#include "ui/CustomControls/FlyoutPlacement.h"

#include <algorithm>

namespace mervane::ui {

namespace {

// `start` moved so that a length of `length` lies inside [0, extent]; 0 when it cannot.
double inside(double start, double length, double extent)
{
    // The lower bound is applied last, so it wins when length exceeds extent: start 90, length 30,
    // extent 100 gives 70, but length 120 gives 0.
    return std::max(0.0, std::min(start, extent - length));
}

} // namespace

FlyoutPlacement FlyoutPlacement::place(
    const QRectF& opener, const QSizeF& size, const QSizeF& window, double gap, double preferredLeft)
{
    FlyoutPlacement placement;
    const double roomAbove = opener.top() - gap;
    const double roomBelow = window.height() - opener.bottom() - gap;
    double top = 0;
    if (size.height() <= roomAbove) {
        top = opener.top() - gap - size.height();
    } else if (size.height() <= roomBelow) {
        top = opener.bottom() + gap;
        placement.below = true;
    } else if (roomBelow > roomAbove) {
        top = inside(opener.bottom() + gap, size.height(), window.height());
        placement.below = true;
    } else {
        // Also taken when neither side fits and both have equal room.
        top = inside(opener.top() - gap - size.height(), size.height(), window.height());
    }
    placement.topLeft = QPointF(inside(preferredLeft, size.width(), window.width()), top);
    return placement;
}

} // namespace mervane::ui
