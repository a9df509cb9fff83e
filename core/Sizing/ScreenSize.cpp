/*
 * Converts the margin setting by the screen's scaling and supplies a default screen.
 */
#include "core/Sizing/ScreenSize.h"

#include <cmath>

namespace mervane::core {

double ScreenSize::Margin(double marginSetting) const
{
    if (marginSetting == 0)
        return 0;
    // A record that was never filled has scaling 0, which must not become the divisor.
    const double scaling = std::isfinite(Scaling) && Scaling > 0 ? Scaling : 1.0;
    return marginSetting / scaling;
}

ScreenSize ScreenSize::fallback()
{
    return ScreenSize { 1920, 1050, 1920, 1080, 0, 0, 0, 0, 1 };
}

} // namespace mervane::core
