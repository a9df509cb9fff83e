// Where a flyout (the calendar or the clock of a date and time picker) goes inside its window, worked
// out from its real size once it has one:
//  - above its opener, `gap` away, when it fits there; else below it when it fits there; else on the
//    side with more room, pushed inside the window (it may then cover its opener);
//  - across, at the left edge it asks for, pushed inside the window;
//  - a flyout larger than the window starts at the window's top or left edge.
// All in window coordinates. The caller places the flyout from this, never by a binding on its own
// size, so that placing it cannot change the size it is placed by.
#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace mervane::ui {

struct FlyoutPlacement
{
    QPointF topLeft;
    // Below its opener rather than above it (its arrow, which points down, then points away).
    bool below = false;

    static FlyoutPlacement place(
        const QRectF& opener, const QSizeF& size, const QSizeF& window, double gap, double preferredLeft);
};

} // namespace mervane::ui
