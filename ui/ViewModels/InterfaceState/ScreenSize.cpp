/*
 * Divides the window margin setting by the screen's scaling, so 30 at scaling 1.5 gives 20, and
 * supplies a fixed fallback record.
 */
#include "ui/ViewModels/InterfaceState/ScreenSize.h"

#include "ui/ViewModels/CurrentSettings.h"

namespace mervane::ui {

double ScreenSize::Margin() const
{
    const double margin = settings::window().Margin;
    if (margin == 0)
        return 0;
    return margin / Scaling;
}

ScreenSize ScreenSize::fallback()
{
    return ScreenSize { 1920, 1050, 1920, 1080, 0, 0, 0, 0, 1 };
}

} // namespace mervane::ui
