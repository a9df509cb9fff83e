#include "ui/Views/Config/AppearanceSettingsPage.h"

#include "ui/OrvixTheme/BackgroundManager.h"
#include "ui/OrvixTheme/ColorManager.h"
#include "ui/OrvixTheme/ThemeManager.h"
#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/MainWindowViewModel.h"

namespace mervane::ui {

namespace {

int appearanceThemeIndexFromSettings()
{
    const core::Theme& stored = settings::theme();
    if (stored.GlassTheme)
        return ThemeManager::GlassTheme;
    return stored.Dark ? ThemeManager::DarkTheme : ThemeManager::LightTheme;
}

} // namespace

AppearanceSettingsPage::AppearanceSettingsPage(QObject* parent)
    : SettingsPage(parent)
{
    connect(this, &SettingsPage::vmChanged, this, &AppearanceSettingsPage::watchBackground);
    reload();
}

void AppearanceSettingsPage::reload()
{
    assignIndex(m_themeIndex, appearanceThemeIndexFromSettings(), &AppearanceSettingsPage::themeIndexChanged);
    assignIndex(m_accentIndex, settings::theme().ColorTheme, &AppearanceSettingsPage::accentIndexChanged);
    showBackground(settings::ui().BgColorChoice);
}

void AppearanceSettingsPage::chooseTheme(int index)
{
    if (index < 0 || index > 2 || !assignIndex(m_themeIndex, index, &AppearanceSettingsPage::themeIndexChanged))
        return;
    ThemeManager::SetTheme(index);
}

void AppearanceSettingsPage::chooseAccent(int colorTheme)
{
    // An index without a colour set stores the default one, so the ring follows what was stored.
    ColorManager::UpdateAccentColors(colorTheme);
    assignIndex(m_accentIndex, settings::theme().ColorTheme, &AppearanceSettingsPage::accentIndexChanged);
}

void AppearanceSettingsPage::chooseBackground(int index)
{
    BackgroundManager::SetBackground(vm(), index);
    showBackground(index);
}

QColor AppearanceSettingsPage::accentColor(int colorTheme)
{
    return ColorManager::GetColor(colorTheme);
}

QBrush AppearanceSettingsPage::backgroundPreview(int index)
{
    switch (index) {
    case 2:
        return BackgroundManager::CreateCheckerboardBrush(QColor(Qt::transparent), QColor(Qt::transparent), 10);
    case 3:
        return BackgroundManager::CreateCheckerboardBrushAlt(25);
    default:
        return BackgroundManager::GetBackgroundBrush(index);
    }
}

void AppearanceSettingsPage::watchBackground()
{
    disconnect(m_backgroundWatch);
    MainViewModel* root = vm();
    if (!root)
        return;
    MainWindowViewModel* window = root->MainWindow();
    m_backgroundWatch = connect(window, &MainWindowViewModel::BackgroundChoiceChanged, this,
        [this] { showBackground(settings::ui().BgColorChoice); });
    showBackground(settings::ui().BgColorChoice);
}

void AppearanceSettingsPage::showBackground(int index)
{
    assignIndex(m_backgroundIndex, index, &AppearanceSettingsPage::backgroundIndexChanged);
}

} // namespace mervane::ui
