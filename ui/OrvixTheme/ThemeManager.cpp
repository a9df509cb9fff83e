/*
 * Brings the one Theme instance in line with a theme choice: its variant, its glass flag and the
 * glass overrides. DetermineTheme works from the stored settings, while SetTheme first writes the
 * choice into the live settings and then changes the look. In both, the glass flag is set only
 * after the variant and the overrides have been dealt with.
 */
#include "ThemeManager.h"

#include "ui/OrvixTheme/ColorManager.h"
#include "ui/OrvixTheme/GlassThemeHelper.h"
#include "ui/OrvixTheme/Theme.h"

#include "core/Config/Rules/ThemeStartUp.h"
#include "ui/ViewModels/CurrentSettings.h"

namespace mervane::ui {

void ThemeManager::DetermineTheme(bool settingsFileRead)
{
    const core::Theme& stored = settings::theme();
    const core::ThemeVariantChoice choice
        = core::themeVariantAtStartUp(settingsFileRead, stored.GlassTheme, stored.UseSystemTheme, stored.Dark);
    Theme* theme = Theme::instance();
    theme->setVariant(choice == core::ThemeVariantChoice::Dark ? ThemeVariant::Dark : ThemeVariant::Light);
    // Without a settings file a stored GlassTheme of true does not count, so the overrides are
    // cleared.
    const bool glass = settingsFileRead && stored.GlassTheme;
    // Glass colours left from before a settings reset would otherwise stay over the palette.
    if (!glass)
        GlassThemeHelper::ClearGlassOverrides();
    theme->setGlass(glass);
}

void ThemeManager::SetTheme(int theme)
{
    core::UserSettings& stored = settings::live();
    Theme* look = Theme::instance();
    switch (theme) {
    case LightTheme:
        stored.setDark(false);
        stored.setGlassTheme(false);
        GlassThemeHelper::ClearGlassOverrides();
        look->setVariant(ThemeVariant::Light);
        break;
    case GlassTheme:
        // The Dark setting is left as it was; only the other two branches write it.
        stored.setGlassTheme(true);
        look->setVariant(ThemeVariant::Light);
        GlassThemeHelper::GlassThemeUpdates();
        break;
    default:
        stored.setDark(true);
        stored.setGlassTheme(false);
        GlassThemeHelper::ClearGlassOverrides();
        look->setVariant(ThemeVariant::Dark);
        break;
    }
    // Read back after the switch, so this one call serves all three branches.
    look->setGlass(stored.GlassTheme());
    ColorManager::UpdateAccentColors(stored.ColorTheme());
}

} // namespace mervane::ui
