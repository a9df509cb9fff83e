// The two hover zones of the main view: the top-right corner where the window buttons fade in and
// the bottom band where the hover bar fades in (preview mode only). A zone asks to show on entering
// and to hide (after a delay) on leaving; moves inside or outside change nothing.
#pragma once

namespace mervane::ui {

class HoverZones
{
public:
    static constexpr double WindowButtonZoneWidth = 210;
    static constexpr double WindowButtonZoneHeight = 180;
    static constexpr double HoverBarZoneHeight = 240;

    struct Input
    {
        double x = 0, y = 0; // the pointer, relative to the view
        double width = 0, height = 0; // the view
        bool windowButtonsAvailable = false; // their fade exists and they may show
        bool pointerOverWindowButtons = false;
        bool hoverBarAvailable = false; // preview mode and the hover bar's fade exists
        bool pointerOverHoverBar = false;
    };

    enum class Request { None, Show, HideAfterDelay };

    struct Output
    {
        Request windowButtons = Request::None;
        Request hoverBar = Request::None;
    };

    static bool inWindowButtonZone(double x, double y, double width);
    static bool inHoverBarZone(double y, double height);

    // One pointer move; updates the two zone flags.
    Output pointerMoved(const Input& in);

    bool inWindowButtonZoneFlag() const { return m_windowZone; }
    bool inHoverBarZoneFlag() const { return m_barZone; }

private:
    bool m_windowZone = false;
    bool m_barZone = false;
};

} // namespace mervane::ui
