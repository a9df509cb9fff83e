/*
 * Turns a window placement that may be unusable into one that fits the working area. Sizes are
 * settled first, because the position test and the centring both depend on the final size. Sizes
 * are device-independent while positions are screen pixels, so sizes are multiplied by the scaling
 * wherever the two meet.
 */
#include "core/Sizing/WindowPlacementHelper.h"

#include <algorithm>
#include <cmath>

namespace mervane::core {

namespace {

double positiveOr(double value, double fallback)
{
    return std::isfinite(value) && value > 0 ? value : fallback;
}

double finiteOr(double value, double fallback)
{
    return std::isfinite(value) ? value : fallback;
}

double limitSize(double size, double fallback, double minimum, double maximum)
{
    return std::clamp(std::isfinite(size) ? size : fallback, minimum, maximum);
}

} // namespace

WindowPlacementHelper::WindowPlacement WindowPlacementHelper::Normalize(double left, double top, double width,
    double height, const ScreenSize& screen, double defaultWidth, double defaultHeight, double minWidth,
    double minHeight)
{
    const double scaling = positiveOr(screen.Scaling, 1);
    const double areaWidth = positiveOr(screen.WorkingAreaWidth, 1920);
    const double areaHeight = positiveOr(screen.WorkingAreaHeight, 1050);
    const double areaX = finiteOr(screen.WorkingAreaX, screen.X);
    const double areaY = finiteOr(screen.WorkingAreaY, screen.Y);

    // The minimum is capped at the area, which keeps the bounds in order for std::clamp in
    // limitSize.
    const double lowestWidth = std::min(std::max(1.0, finiteOr(minWidth, 1)), areaWidth);
    const double lowestHeight = std::min(std::max(1.0, finiteOr(minHeight, 1)), areaHeight);

    WindowPlacement result;
    result.Width = limitSize(width, finiteOr(defaultWidth, lowestWidth), lowestWidth, areaWidth);
    result.Height = limitSize(height, finiteOr(defaultHeight, lowestHeight), lowestHeight, areaHeight);

    // One coordinate that is not finite or does not fit discards both, and the window is centred.
    // With scaling 1.5 and an area 1280 wide from 0, a window 800 wide takes 1200 of 1920 pixels:
    // left 800 would end at 2000, so left becomes 360.
    const bool inside = std::isfinite(left) && std::isfinite(top) && left >= areaX && top >= areaY
        && left + result.Width * scaling <= areaX + areaWidth * scaling
        && top + result.Height * scaling <= areaY + areaHeight * scaling;
    if (inside) {
        result.Left = left;
        result.Top = top;
    } else {
        result.Left = areaX + std::max(0.0, (areaWidth * scaling - result.Width * scaling) * 0.5);
        result.Top = areaY + std::max(0.0, (areaHeight * scaling - result.Height * scaling) * 0.5);
    }
    return result;
}

} // namespace mervane::core
