// Where a window goes so that the whole of it lies on its screen's working area: moved (and cut to
// the area's size where it is larger) as little as it takes, or centred over another window first.
// An empty area (no screen known) constrains nothing.
#pragma once

#include <QRect>
#include <QSize>

namespace mervane::core {

class ScreenFit
{
public:
    static QRect keepInside(const QRect& frame, const QRect& workingArea);
    // A window of `size` centred over `owner`, then kept inside the working area.
    static QRect centredOver(const QRect& owner, const QSize& size, const QRect& workingArea);
};

} // namespace mervane::core
