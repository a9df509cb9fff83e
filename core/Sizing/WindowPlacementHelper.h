// Fits a stored window position and size onto the current screen.
#pragma once

#include "core/Sizing/ScreenSize.h"

namespace mervane::core {

class WindowPlacementHelper
{
public:
    // Left and Top in screen pixels; Width and Height in device-independent units.
    struct WindowPlacement
    {
        double Left = 0;
        double Top = 0;
        double Width = 0;
        double Height = 0;

        friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
    };

    // The size limited to the minimum and the working area (a size that is not a number becomes the
    // default, limited the same way); the position kept when the whole window lies inside the
    // working area, else the window centred in it. A screen without a usable scaling counts as
    // scaling 1, without usable working-area sizes as 1920 x 1050, and without a working-area
    // position as the screen's own position.
    static WindowPlacement Normalize(double left, double top, double width, double height, const ScreenSize& screen,
        double defaultWidth, double defaultHeight, double minWidth, double minHeight);
};

} // namespace mervane::core
