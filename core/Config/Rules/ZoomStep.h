// One zoom step of the wheel, the zoom commands and buttons, with the ZoomSpeed and AvoidZoomingOut
// settings, and the text of the zoom pop-up.
#pragma once

#include <QString>

namespace mervane::core {

enum class ZoomDirection { In, Out };

struct ZoomStepResult
{
    // True when the zoom goes back to 100 % instead (AvoidZoomingOut and a result below 1.0).
    bool ResetZoom = false;
    // The new scale (1.0 = the fitted size); 1.0 when ResetZoom.
    double Scale = 1;

    friend bool operator==(const ZoomStepResult&, const ZoomStepResult&) = default;
};

inline constexpr double kMinimumZoomScale = 0.09;

// In: scale + zoomSpeed; out: scale - |zoomSpeed|; raised to 0.09 when lower. A result below 1.0 resets
// the zoom when avoidZoomingOut is set. A negative zoomSpeed makes both directions zoom out.
ZoomStepResult zoomStep(double currentScale, ZoomDirection direction, double zoomSpeed, bool avoidZoomingOut);

// The zoom pop-up's text: the percentage rounded down, followed by "%" (1.5 gives "150%").
QString zoomPercentageText(double scale);

} // namespace mervane::core
