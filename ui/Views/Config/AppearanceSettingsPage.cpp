/*
 * Reads three list positions from the live settings and hands each choice to a theme, colour or
 * background manager, keeping no copy of its own. The constructor links the settings' change
 * signals to the page's notify signals, so a bound view reads an index again after a choice,
 * wherever it was made.
 */
#include "ui/Views/Config/AppearanceSettingsPage.h"

#include "ui/OrvixTheme/BackgroundManager.h"
#include "ui/OrvixTheme/ColorManager.h"
#include "ui/OrvixTheme/ThemeManager.h"
#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/MainWindowViewModel.h"

namespace mervane::ui {

AppearanceSettingsPage::AppearanceSettingsPage(QObject* parent)
    : SettingsPage(parent)
{
    // The theme index is worked out from two settings, so both signals have to announce it; with
    // one left out, a bound view would keep showing the old entry after that setting changed.
    follow(this, &AppearanceSettingsPage::themeIndexChanged, &core::UserSettings::GlassThemeChanged,
        &core::UserSettings::DarkChanged);
    follow(this, &AppearanceSettingsPage::accentIndexChanged, &core::UserSettings::ColorThemeChanged);
    follow(this, &AppearanceSettingsPage::backgroundIndexChanged, &core::UserSettings::BgColorChoiceChanged);
}

int AppearanceSettingsPage::themeIndex() const
{
    const core::UserSettings& stored = settings::live();
    if (stored.GlassTheme())
        return ThemeManager::GlassTheme;
    return stored.Dark() ? ThemeManager::DarkTheme : ThemeManager::LightTheme;
}

int AppearanceSettingsPage::accentIndex() const
{
    return settings::live().ColorTheme();
}

int AppearanceSettingsPage::backgroundIndex() const
{
    return settings::live().BgColorChoice();
}

void AppearanceSettingsPage::chooseTheme(int index)
{
    // The index is compared with the ThemeManager constants that themeIndex() returns and is
    // passed on unchanged, so the list's order must stay in step with those constants.
    if (index < 0 || index > 2 || index == themeIndex())
        return;
    ThemeManager::SetTheme(index);
}

void AppearanceSettingsPage::chooseAccent(int colorTheme)
{
    // An index without a colour set stores the default one, so the ring follows what was stored.
    ColorManager::UpdateAccentColors(colorTheme);
}

void AppearanceSettingsPage::chooseBackground(int index)
{
    BackgroundManager::SetBackground(vm(), index);
}

QColor AppearanceSettingsPage::accentColor(int colorTheme)
{
    return ColorManager::GetColor(colorTheme);
}

QBrush AppearanceSettingsPage::backgroundPreview(int index)
{
    // Only 2 and 3 get a brush with a tile size of their own; any other index goes to
    // GetBackgroundBrush() as it is.
    switch (index) {
    case 2:
        return BackgroundManager::CreateCheckerboardBrush(QColor(Qt::transparent), QColor(Qt::transparent), 10);
    case 3:
        return BackgroundManager::CreateCheckerboardBrushAlt(25);
    default:
        return BackgroundManager::GetBackgroundBrush(index);
    }
}

} // namespace mervane::ui
