// Settings section "Theme": dark or light, accent colour index, system and glass theme.
// A plain record; the members are the JSON keys, in the order the file writes them.
#pragma once

#include <boost/describe/class.hpp>

namespace mervane::core {

struct Theme
{
    // ColorTheme values that index the accent table; the settings store clamps others on load.
    static constexpr int MinColorTheme = 0;
    static constexpr int MaxColorTheme = 12;

    bool Dark = true;
    int ColorTheme = 3;
    bool UseSystemTheme = false;
    bool GlassTheme = false;
};

BOOST_DESCRIBE_STRUCT(Theme, (), (Dark, ColorTheme, UseSystemTheme, GlassTheme))

} // namespace mervane::core
