// Settings section "Zoom": zoom steps, wheel behaviour and scroll mode.
// A plain record; the members are the JSON keys, in the order the file writes them.
#pragma once

#include <boost/describe/class.hpp>

namespace mervane::core {

struct Zoom
{
    double ZoomSpeed = 0.3;
    bool AvoidZoomingOut = true;
    bool ResetZoomOnChange = true;
    bool IsZoomAnimated = false;
    bool CtrlZoom = true;
    bool IsShowingZoomPercentagePopup = false;
    bool IsShowingZoomPreviewer = true;
    bool HorizontalReverseScroll = true;
    bool ScrollEnabled = false;
    bool IsUsingTouchPad = false;
};

BOOST_DESCRIBE_STRUCT(Zoom, (),
    (ZoomSpeed, AvoidZoomingOut, ResetZoomOnChange, IsZoomAnimated, CtrlZoom, IsShowingZoomPercentagePopup,
        IsShowingZoomPreviewer, HorizontalReverseScroll, ScrollEnabled, IsUsingTouchPad))

} // namespace mervane::core
