/*
 * Turns a pointer's distance from the press point into a scroll offset, and content and viewport
 * sizes into one scroll direction, keeping no state between calls.
 */
#include "ui/ImageViewing/AutoScrollModel.h"

#include <algorithm>
#include <cmath>

namespace mervane::ui {

namespace {

bool scrollable(AutoScrollModel::ScrollBarVisibility visibility)
{
    return visibility == AutoScrollModel::ScrollBarVisibility::Auto
        || visibility == AutoScrollModel::ScrollBarVisibility::Visible;
}

// Distance is counted from the edge of the dead zone, so speed grows from zero there: -50 gives
// -(50 - 20) * 0.1 = -3, while 15 gives 0.
double axisStep(double distance)
{
    const double sign = distance > 0 ? 1.0 : (distance < 0 ? -1.0 : 0.0);
    return sign * std::max(std::abs(distance) - AutoScrollModel::DeadZone, 0.0) * AutoScrollModel::SpeedFactor;
}

} // namespace

AutoScrollModel::Capability AutoScrollModel::CanScroll(
    QSizeF extent, QSizeF viewport, ScrollBarVisibility vertical, ScrollBarVisibility horizontal)
{
    if (extent.height() > viewport.height() && scrollable(vertical))
        return Capability::Vertical;
    if (extent.width() > viewport.width() && scrollable(horizontal))
        return Capability::Horizontal;
    return Capability::None;
}

QPointF AutoScrollModel::step(QPointF origin, QPointF position)
{
    const double dx = position.x() - origin.x();
    const double dy = position.y() - origin.y();
    // An axis still inside the zone adds nothing when the other has left it.
    if (std::abs(dx) < DeadZone && std::abs(dy) < DeadZone)
        return {};
    return QPointF(axisStep(dx), axisStep(dy));
}

} // namespace mervane::ui
