/*
 * Prepares stored window values for use. The geometry is repacked for the shared placement helper
 * and its answer is returned in the same units, while the margin repair and the pixel conversion
 * are small independent functions.
 */
#include "core/Config/Rules/WindowGeometry.h"

#include "core/Sizing/WindowPlacementHelper.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace mervane::core {

// The one placement rule of the program, with the main window's default and minimum sizes.
StoredWindowGeometry normalizeWindowGeometry(const StoredWindowGeometry& stored, const RecordedScreen& screen)
{
    ScreenSize size;
    size.WorkingAreaWidth = screen.WorkingAreaWidth;
    size.WorkingAreaHeight = screen.WorkingAreaHeight;
    size.Width = screen.ScreenWidth;
    size.Height = screen.ScreenHeight;
    size.X = screen.ScreenTopLeft.x();
    size.Y = screen.ScreenTopLeft.y();
    // Without a working-area position the screen's own corner is used.
    constexpr double unknown = std::numeric_limits<double>::quiet_NaN();
    size.WorkingAreaX = screen.WorkingAreaTopLeft ? screen.WorkingAreaTopLeft->x() : unknown;
    size.WorkingAreaY = screen.WorkingAreaTopLeft ? screen.WorkingAreaTopLeft->y() : unknown;
    size.Scaling = screen.Scaling;
    // The fallback width and height come before the minimum width and height; all are plain
    // doubles, so swapped arguments would still compile.
    const WindowPlacementHelper::WindowPlacement placed
        = WindowPlacementHelper::Normalize(stored.Left, stored.Top, stored.Width, stored.Height, size,
            kWindowFallbackSize, kWindowFallbackSize, kWindowMinimumSize, kWindowMinimumSize);
    return StoredWindowGeometry { placed.Left, placed.Top, placed.Width, placed.Height };
}

double repairMargin(double margin)
{
    // Zero stays, and so does NaN, because its comparison is false.
    return margin < 0 ? kRepairedMargin : margin;
}

std::int32_t toWholeDevicePixel(double value)
{
    // Must come first: clamp would let NaN through, and converting it to an integer is undefined.
    if (std::isnan(value))
        return 0;
    constexpr double low = std::numeric_limits<std::int32_t>::min();
    constexpr double high = std::numeric_limits<std::int32_t>::max();
    // Both limits are exact as doubles, so the cast is in range: -7.9 gives -7 and 3e9 gives
    // 2147483647.
    return static_cast<std::int32_t>(std::clamp(std::trunc(value), low, high));
}

} // namespace mervane::core
