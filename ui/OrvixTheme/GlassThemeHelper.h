// The glass theme: translucent colours written over twenty keys of the light palette, and the glass
// values of the palette's roles (ThemeRoles), through which the bars draw their parts transparent.
// GUI thread only.
#pragma once

#include <QStringList>

namespace mervane::ui {

class GlassThemeHelper
{
public:
    GlassThemeHelper() = delete;

    // Writes the twenty glass colours, then the roles' glass values; the text colours take the dark
    // palette's "MainTextColor". Nothing is written when that key holds no colour.
    static void GlassThemeUpdates();
    // Takes the glass colours off again, so that the dark or light palette shows unchanged.
    static void ClearGlassOverrides();
    // The twenty palette keys the glass theme writes, in the order it writes them (the roles follow).
    static QStringList keys();
};

} // namespace mervane::ui
