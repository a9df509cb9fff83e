/*
 * Carries pointer moves from QML to the zone logic and turns its answers into signals. The zone
 * object remembers between moves where the pointer was, so one tracker must see all the moves of
 * one view.
 */
#include "ui/Views/Main/HoverZoneTracker.h"

namespace mervane::ui {

namespace {

// How long a control stays after the pointer has left its zone.
constexpr int HideDelayMs = 700;

} // namespace

HoverZoneTracker::HoverZoneTracker(QObject* parent)
    : QObject(parent)
{ }

void HoverZoneTracker::pointerMoved(
    double x, double y, double width, double height, bool pointerOverWindowButtons, bool pointerOverHoverBar)
{
    HoverZones::Input in;
    in.x = x;
    in.y = y;
    in.width = width;
    in.height = height;
    in.windowButtonsAvailable = m_windowButtonsAvailable;
    in.pointerOverWindowButtons = pointerOverWindowButtons;
    in.hoverBarAvailable = m_hoverBarAvailable;
    in.pointerOverHoverBar = pointerOverHoverBar;
    // The two answers are independent: a single move can raise a signal for the window buttons and
    // then one for the hover bar.
    const HoverZones::Output out = m_zones.pointerMoved(in);
    if (out.windowButtons == HoverZones::Request::Show)
        Q_EMIT showWindowButtons();
    else if (out.windowButtons == HoverZones::Request::HideAfterDelay)
        Q_EMIT hideWindowButtonsAfterDelay(HideDelayMs);
    if (out.hoverBar == HoverZones::Request::Show)
        Q_EMIT showHoverBar();
    else if (out.hoverBar == HoverZones::Request::HideAfterDelay)
        Q_EMIT hideHoverBarAfterDelay(HideDelayMs);
}

} // namespace mervane::ui
