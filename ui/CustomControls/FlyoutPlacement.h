// Where a flyout (the calendar or the clock of a date and time picker) goes inside its window, worked
// out from its real size once it has one:
//  - above its opener, `gap` away, when it fits there; else below it when it fits there; else on the
//    side with more room, pushed inside the window (it may then cover its opener);
//  - across, at the left edge it asks for, pushed inside the window;
//  - a flyout larger than the window starts at the window's top or left edge.
// All in window coordinates. The caller places the flyout from this, never by a binding on its own
// size, so that placing it cannot change the size it is placed by.
#pragma once

#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

namespace mervane::ui {

// QML reads it as the typed answer `flyoutPlacement` (x, y, below).
struct FlyoutPlacement
{
    Q_GADGET
    QML_VALUE_TYPE(flyoutPlacement)
    Q_PROPERTY(double x READ x FINAL)
    Q_PROPERTY(double y READ y FINAL)
    Q_PROPERTY(bool below MEMBER below FINAL)

public:
    QPointF topLeft;
    // Below its opener rather than above it (its arrow, which points down, then points away).
    bool below = false;

    double x() const { return topLeft.x(); }
    double y() const { return topLeft.y(); }

    static FlyoutPlacement place(
        const QRectF& opener, const QSizeF& size, const QSizeF& window, double gap, double preferredLeft);
};

} // namespace mervane::ui
