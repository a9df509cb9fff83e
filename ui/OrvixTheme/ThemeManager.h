// Chooses between the dark, light and glass themes. GUI thread only.
//
//  DetermineTheme: at start-up (before the main window exists) and after a settings reset, the variant
//    from the Theme settings: dark when no settings file was read, light for the glass theme, dark for
//    the system theme, else the Dark setting's choice. The glass colours are taken off unless the
//    glass theme stays on.
//  SetTheme: the theme list of the appearance page. 0 (and any unknown value) dark, 1 light, 2 glass;
//    sets the Dark and GlassTheme settings (not saved), the variant and the glass colours, then writes
//    the accent colours of the ColorTheme setting again.
#pragma once

namespace mervane::ui {

class ThemeManager
{
public:
    ThemeManager() = delete;

    enum ThemeChoice { DarkTheme = 0, LightTheme = 1, GlassTheme = 2 };

    static void DetermineTheme(bool settingsFileRead);
    static void SetTheme(int theme);
};

} // namespace mervane::ui
