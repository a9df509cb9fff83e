// The glass theme: translucent colours written over twenty keys of the light palette. The title bar
// and the bars draw their parts transparent while Theme.glass is on. GUI thread only.
#pragma once

#include <QStringList>

namespace mervane::ui {

class GlassThemeHelper
{
public:
    GlassThemeHelper() = delete;

    // Writes the twenty glass colours; the text colours take the dark palette's "MainTextColor".
    // Nothing is written when that key holds no colour.
    static void GlassThemeUpdates();
    // Takes the glass colours off again, so that the dark or light palette shows unchanged.
    static void ClearGlassOverrides();
    // The keys the glass theme writes, in the order it writes them.
    static QStringList keys();
};

} // namespace mervane::ui
