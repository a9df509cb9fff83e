// Settings section "WindowProperties": the main window's remembered geometry and window flags.
// A plain record; the members are the JSON keys, in the order the file writes them.
#pragma once

#include <boost/describe/class.hpp>

namespace mervane::core {

struct WindowProperties
{
    double Top = 0;
    double Left = 0;
    double Width = 750;
    double Height = 1024;
    bool AutoFit = true;
    bool TopMost = false;
    bool Maximized = false;
    bool Fullscreen = false;
    bool KeepCentered = false;
    double Margin = 15;
};

BOOST_DESCRIBE_STRUCT(
    WindowProperties, (), (Top, Left, Width, Height, AutoFit, TopMost, Maximized, Fullscreen, KeepCentered, Margin))

} // namespace mervane::core
