/*
 * Fits window rectangles into a working area, first cutting the size and then shifting the
 * position.
 */
#include "core/Sizing/ScreenFit.h"

#include <algorithm>

namespace mervane::core {

QRect ScreenFit::keepInside(const QRect& frame, const QRect& workingArea)
{
    if (workingArea.isEmpty() || frame.isEmpty())
        return frame;
    // Must come before the clamps: a frame larger than the area would put their upper bound below
    // the lower one, which std::clamp does not allow.
    const QSize size = frame.size().boundedTo(workingArea.size());
    // In an area 1920 wide from x 0, a frame 400 wide at x 1800 moves to 1520.
    const int x = std::clamp(frame.x(), workingArea.x(), workingArea.x() + workingArea.width() - size.width());
    const int y = std::clamp(frame.y(), workingArea.y(), workingArea.y() + workingArea.height() - size.height());
    return QRect(QPoint(x, y), size);
}

QRect ScreenFit::centredOver(const QRect& owner, const QSize& size, const QRect& workingArea)
{
    const QPoint topLeft(
        owner.x() + (owner.width() - size.width()) / 2, owner.y() + (owner.height() - size.height()) / 2);
    return keepInside(QRect(topLeft, size), workingArea);
}

} // namespace mervane::core
