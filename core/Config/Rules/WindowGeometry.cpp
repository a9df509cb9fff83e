#include "core/Config/Rules/WindowGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace mervane::core {
namespace {

double positiveOr(double value, double fallback)
{
    return std::isfinite(value) && value > 0 ? value : fallback;
}

} // namespace

StoredWindowGeometry normalizeWindowGeometry(const StoredWindowGeometry& stored, const RecordedScreen& screen)
{
    const double s = positiveOr(screen.Scaling, 1);
    const double maxW = positiveOr(screen.WorkingAreaWidth, 1920);
    const double maxH = positiveOr(screen.WorkingAreaHeight, 1050);
    const double minW = std::min(kWindowMinimumSize, maxW);
    const double minH = std::min(kWindowMinimumSize, maxH);

    const double width = std::clamp(std::isfinite(stored.Width) ? stored.Width : kWindowFallbackSize, minW, maxW);
    const double height = std::clamp(std::isfinite(stored.Height) ? stored.Height : kWindowFallbackSize, minH, maxH);

    const QPointF origin = screen.WorkingAreaTopLeft.value_or(screen.ScreenTopLeft);
    const double ox = origin.x();
    const double oy = origin.y();

    StoredWindowGeometry result { stored.Left, stored.Top, width, height };
    const bool outside = !std::isfinite(stored.Left) || !std::isfinite(stored.Top) || stored.Left < ox
        || stored.Top < oy || stored.Left + width * s > ox + maxW * s || stored.Top + height * s > oy + maxH * s;
    if (outside) {
        result.Left = ox + (maxW - width) * s / 2;
        result.Top = oy + (maxH - height) * s / 2;
    }
    return result;
}

double repairMargin(double margin)
{
    return margin < 0 ? kRepairedMargin : margin;
}

std::int32_t toWholeDevicePixel(double value)
{
    if (std::isnan(value))
        return 0;
    constexpr double low = std::numeric_limits<std::int32_t>::min();
    constexpr double high = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(std::trunc(value), low, high));
}

} // namespace mervane::core
