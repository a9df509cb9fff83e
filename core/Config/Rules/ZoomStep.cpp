/*
 * Computes the scale after one zoom step and the text that shows a scale.
 */
#include "core/Config/Rules/ZoomStep.h"

#include <algorithm>
#include <cmath>

namespace mervane::core {

ZoomStepResult zoomStep(double currentScale, ZoomDirection direction, double zoomSpeed, bool avoidZoomingOut)
{
    double scale = direction == ZoomDirection::In ? currentScale + zoomSpeed : currentScale - std::abs(zoomSpeed);
    // The floor applies before the reset test: 0.15 out by 0.1 becomes 0.09, which still resets
    // under avoidZoomingOut.
    scale = std::max(scale, kMinimumZoomScale);
    if (avoidZoomingOut && scale < 1.0)
        return { true, 1.0 };
    return { false, scale };
}

QString zoomPercentageText(double scale)
{
    return QString::number(static_cast<long long>(std::floor(scale * 100))) + QLatin1Char('%');
}

} // namespace mervane::core
