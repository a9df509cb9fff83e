// The cached description of the screen that shows the main window.
//
// Sizes are device-independent units (the screen's pixels divided by its scaling); positions are
// screen pixels. A record that was never filled holds zeros.
#pragma once

namespace mervane::core {

struct ScreenSize
{
    double WorkingAreaWidth = 0;
    double WorkingAreaHeight = 0;
    double Width = 0;
    double Height = 0;
    // The screen's top-left corner in screen pixels.
    double X = 0;
    double Y = 0;
    // The working area's top-left corner in screen pixels.
    double WorkingAreaX = 0;
    double WorkingAreaY = 0;
    double Scaling = 0;

    // The window margin in device-independent units: the WindowProperties.Margin setting divided by
    // the scaling, 0 when the setting is 0. A scaling that is not a positive finite number counts as 1.
    double Margin(double marginSetting) const;

    // The record used when no screen is known: a 1920 x 1050 working area on a 1920 x 1080 screen
    // at scaling 1.
    static ScreenSize fallback();

    friend bool operator==(const ScreenSize&, const ScreenSize&) = default;
};

} // namespace mervane::core
