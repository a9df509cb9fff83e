// The theme operations the settings logic needs. The theme layer implements it; the composition root
// hands it over (MainViewModel::setThemeService). GUI thread only.
#pragma once

namespace mervane::ui {

class IThemeService
{
public:
    virtual ~IThemeService() = default;

    // Applies the image background chosen by UIProperties.BgColorChoice (behind the whole image
    // area, or only behind the image when IsConstrainBackgroundColorEnabled is on).
    virtual void SetBackground() = 0;
    // Picks the theme variant: dark when no settings file was read, else the Theme settings' choice.
    virtual void DetermineTheme(bool settingsFileRead) = 0;
};

} // namespace mervane::ui
