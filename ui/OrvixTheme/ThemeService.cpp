/*
 * Passes theme work on to the managers, with the view model for the background and the current
 * settings for the accent colours. The view model is held by plain pointer and not deleted here.
 */
#include "ThemeService.h"

#include "ui/OrvixTheme/BackgroundManager.h"
#include "ui/OrvixTheme/ColorManager.h"
#include "ui/OrvixTheme/GlassThemeHelper.h"
#include "ui/OrvixTheme/ThemeManager.h"

#include "ui/ViewModels/CurrentSettings.h"

namespace mervane::ui {

ThemeService::ThemeService(MainViewModel* vm)
    : m_vm(vm)
{ }

void ThemeService::SetBackground()
{
    BackgroundManager::SetBackground(m_vm);
}

void ThemeService::DetermineTheme(bool settingsFileRead)
{
    ThemeManager::DetermineTheme(settingsFileRead);
    // The setting is read after the call above, so a change made there counts.
    ColorManager::UpdateAccentColors(settings::theme().ColorTheme);
}

void ThemeService::HandleThemeUpdates()
{
    const core::Theme& theme = settings::theme();
    if (theme.GlassTheme)
        GlassThemeHelper::GlassThemeUpdates();
    BackgroundManager::SetBackground(m_vm);
    ColorManager::UpdateAccentColors(theme.ColorTheme);
}

} // namespace mervane::ui
