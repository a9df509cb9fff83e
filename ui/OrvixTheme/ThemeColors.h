// One accent colour set: the logo colours for the light and dark settings and the two accent colours.
#pragma once

#include <QColor>

namespace mervane::ui {

struct ThemeColors
{
    QColor LightLogoColor;
    QColor DarkLogoColor;
    QColor AccentColor;
    QColor SecondaryAccentColor;

    friend bool operator==(const ThemeColors&, const ThemeColors&) = default;
};

} // namespace mervane::ui
