// The theme operations of the view-model layer (IThemeService) on the main view model, and the theme
// step of the start-up. GUI thread only.
#pragma once

#include "ui/ViewModels/Services/IThemeService.h"

namespace mervane::ui {

class MainViewModel;

class ThemeService : public IThemeService
{
public:
    explicit ThemeService(MainViewModel* vm);

    void SetBackground() override;
    // The variant of the Theme settings, then the accent colours of the ColorTheme setting again (a
    // reset changes both).
    void DetermineTheme(bool settingsFileRead) override;

    // Once the main window exists: the glass colours when the glass theme is on, the image-area
    // background, then the accent colours.
    void HandleThemeUpdates();

private:
    MainViewModel* m_vm;
};

} // namespace mervane::ui
