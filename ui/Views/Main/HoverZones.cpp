/*
 * Detects when the pointer enters or leaves two zones by comparing each move with the flags kept
 * from the last one.
 */
#include "ui/Views/Main/HoverZones.h"

#include <algorithm>

namespace mervane::ui {

bool HoverZones::inWindowButtonZone(double x, double y, double width)
{
    // A 1000 wide view has its zone from x = 790; in one narrower than 210 the edge stops at 0 and
    // the whole width counts.
    return x >= std::max(0.0, width - WindowButtonZoneWidth) && y <= WindowButtonZoneHeight;
}

bool HoverZones::inHoverBarZone(double y, double height)
{
    return y >= std::max(0.0, height - HoverBarZoneHeight);
}

HoverZones::Output HoverZones::pointerMoved(const Input& in)
{
    Output out;
    if (in.windowButtonsAvailable) {
        const bool inside = inWindowButtonZone(in.x, in.y, in.width);
        if (inside && !m_windowZone)
            out.windowButtons = Request::Show;
        else if (!inside && m_windowZone && !in.pointerOverWindowButtons)
            out.windowButtons = Request::HideAfterDelay;
        // The flag follows the position even when a pointer over the buttons held back the hide
        // request.
        m_windowZone = inside;
    }
    if (in.hoverBarAvailable) {
        const bool inside = inHoverBarZone(in.y, in.height);
        if (inside && !m_barZone)
            out.hoverBar = Request::Show;
        else if (!inside && m_barZone && !in.pointerOverHoverBar)
            out.hoverBar = Request::HideAfterDelay;
        m_barZone = inside;
    } else {
        // Forgetting the zone makes the next move in the band count as an entry once the bar is
        // available again, so the bar shows.
        m_barZone = false;
    }
    return out;
}

} // namespace mervane::ui
