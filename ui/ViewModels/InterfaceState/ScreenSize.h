// The screen that shows the main window: the working area (the screen without panels and taskbars)
// and the whole screen. Sizes are device-independent (physical pixels divided by the scaling);
// positions are physical pixels of the virtual desktop.
#pragma once

namespace mervane::ui {

struct ScreenSize
{
    double WorkingAreaWidth = 0;
    double WorkingAreaHeight = 0;
    double Width = 0;
    double Height = 0;
    double X = 0;
    double Y = 0;
    double WorkingAreaX = 0;
    double WorkingAreaY = 0;
    double Scaling = 0;

    // The setting WindowProperties.Margin divided by the scaling; 0 when the setting is 0.
    double Margin() const;

    // The record used when no screen is known.
    static ScreenSize fallback();

    friend bool operator==(const ScreenSize&, const ScreenSize&) = default;
};

} // namespace mervane::ui
