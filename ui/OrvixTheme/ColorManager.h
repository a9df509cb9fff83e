// The accent colour sets by colour-theme index (the ColorTheme setting) and the accent keys of the
// theme: "AccentColor", "SecondaryAccentColor" and "LogoAccentColor". GUI thread only.
#pragma once

#include "ui/OrvixTheme/ThemeColors.h"

#include <QString>

#include <optional>

namespace mervane::ui {

class ColorManager
{
public:
    ColorManager() = delete;

    // The default colour-theme index, used where a stored index has no set.
    static constexpr int DefaultColorTheme = 3;

    // The set of an index: 0 and 2 to 12 have one; 1 takes the set of 0; anything else has none.
    static std::optional<ThemeColors> colorsFor(int colorTheme);
    // The set of the ColorTheme setting; a setting without a set gives the default set.
    static ThemeColors GetThemeColors();
    // The logo colour of the current set for the Dark setting (the glass theme plays no part).
    static QColor LogoAccentColor();
    // The accent colour of an index (1 has none here); transparent black for an index without a set.
    static QColor GetColor(int colorTheme);
    // Stores the index in the ColorTheme setting (not saved) and writes the three accent keys of its
    // set; an index without a set stores and writes the default one. With the glass theme on, the glass
    // colours are written again first. The accent text colours ("AccentTextColor",
    // "SecondaryAccentTextColor") follow the set: white, or dark on a pale accent.
    static void UpdateAccentColors(int colorTheme);
    // Writes `colour` over `key` when the theme defines the key; otherwise nothing.
    static void UpdateResourceIfExists(const QString& key, const QColor& colour);
};

} // namespace mervane::ui
