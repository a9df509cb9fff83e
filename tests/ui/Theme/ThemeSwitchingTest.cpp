// Choosing the dark, light and glass themes and the accent colour sets, against the settings record
// and the application's theme.
#include "ui/OrvixTheme/ColorManager.h"
#include "ui/OrvixTheme/GlassThemeHelper.h"
#include "ui/OrvixTheme/Theme.h"
#include "ui/OrvixTheme/ThemeManager.h"
#include "ui/ViewModels/CurrentSettings.h"

#include <gtest/gtest.h>

using namespace mervane;
using namespace mervane::ui;

namespace {

class ThemeSwitching : public ::testing::Test
{
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }

    static void reset()
    {
        core::SettingsManager::SetDefaults();
        Theme::instance()->clearOverrides();
        Theme::instance()->setDark(true);
        Theme::instance()->setGlass(false);
    }
    static QRgb colour(const char* key) { return Theme::instance()->color(QLatin1String(key)).rgba(); }
    static core::Theme& stored() { return settings::theme(); }
};

struct DetermineCase
{
    const char* name;
    bool fileRead, glass, system, dark;
    bool expectDark;
};

const DetermineCase determineCases[] = {
    { "NoSettingsFile", false, true, false, false, true },
    { "Glass", true, true, false, true, false },
    { "SystemTheme", true, false, true, false, true },
    { "Dark", true, false, false, true, true },
    { "Light", true, false, false, false, false },
};

} // namespace

TEST_F(ThemeSwitching, DetermineThemeTakesTheFirstRuleThatApplies)
{
    for (const DetermineCase& c : determineCases) {
        SCOPED_TRACE(c.name);
        reset();
        stored().GlassTheme = c.glass;
        stored().UseSystemTheme = c.system;
        stored().Dark = c.dark;
        ThemeManager::DetermineTheme(c.fileRead);
        EXPECT_EQ(Theme::instance()->isDark(), c.expectDark);
        EXPECT_EQ(Theme::instance()->glass(), c.fileRead && c.glass);
        // Only the choice of variant: no setting changes and nothing is written over the palette.
        EXPECT_EQ(stored().GlassTheme, c.glass);
        EXPECT_EQ(stored().Dark, c.dark);
        EXPECT_FALSE(Theme::instance()->hasOverride(QStringLiteral("MainBackgroundColor")));
    }
}

TEST_F(ThemeSwitching, SetThemeSwitchesSettingsVariantAndGlassColours)
{
    ThemeManager::SetTheme(ThemeManager::LightTheme);
    EXPECT_FALSE(stored().Dark);
    EXPECT_FALSE(stored().GlassTheme);
    EXPECT_FALSE(Theme::instance()->isDark());
    EXPECT_EQ(colour("MainTextColor"), 0xFF424242u);

    stored().Dark = true;
    ThemeManager::SetTheme(ThemeManager::GlassTheme);
    EXPECT_TRUE(stored().GlassTheme);
    EXPECT_TRUE(stored().Dark) << "the glass theme leaves Dark as it was";
    EXPECT_FALSE(Theme::instance()->isDark());
    EXPECT_TRUE(Theme::instance()->glass());
    // The twenty glass colours over the light palette; the text colours are the dark palette's.
    EXPECT_EQ(GlassThemeHelper::keys().size(), 20);
    for (const QString& key : GlassThemeHelper::keys())
        EXPECT_TRUE(Theme::instance()->hasOverride(key)) << qPrintable(key);
    EXPECT_EQ(colour("MainTextColor"), 0xFFE2E0E0u);
    EXPECT_EQ(colour("ContextMenuTextColor"), 0xFFE2E0E0u);
    EXPECT_EQ(colour("MainBackgroundColor"), 0x4D000000u);
    EXPECT_EQ(colour("SoftenColor"), 0x49878787u);
    EXPECT_EQ(colour("SoftenColorBrush"), 0x49878787u);
    // Keys the glass theme leaves: the light palette, or the dark one where the light has none.
    EXPECT_EQ(colour("WindowBackgroundColor"), 0xFFFFFFFFu);
    EXPECT_EQ(colour("ErrorColor"), 0xFFB51522u);

    // Back to dark: the glass colours go, so no stale glass colour stays on screen.
    ThemeManager::SetTheme(ThemeManager::DarkTheme);
    EXPECT_TRUE(stored().Dark);
    EXPECT_FALSE(stored().GlassTheme);
    EXPECT_TRUE(Theme::instance()->isDark());
    EXPECT_FALSE(Theme::instance()->glass());
    for (const QString& key : GlassThemeHelper::keys())
        EXPECT_FALSE(Theme::instance()->hasOverride(key)) << qPrintable(key);
    EXPECT_EQ(colour("MainBackgroundColor"), 0xCC2B2B2Bu);

    // Any other value acts as dark.
    ThemeManager::SetTheme(ThemeManager::LightTheme);
    ThemeManager::SetTheme(99);
    EXPECT_TRUE(Theme::instance()->isDark());
    EXPECT_TRUE(stored().Dark);
}

TEST_F(ThemeSwitching, GlassTwiceIsGlassOnce)
{
    ThemeManager::SetTheme(ThemeManager::GlassTheme);
    QMap<QString, QRgb> once;
    for (const QString& key : GlassThemeHelper::keys())
        once.insert(key, Theme::instance()->color(key).rgba());
    ThemeManager::SetTheme(ThemeManager::GlassTheme);
    for (const QString& key : GlassThemeHelper::keys())
        EXPECT_EQ(Theme::instance()->color(key).rgba(), once.value(key)) << qPrintable(key);
}

TEST_F(ThemeSwitching, SetThemeRewritesTheAccentColoursOfTheSetting)
{
    stored().ColorTheme = 0;
    ThemeManager::SetTheme(ThemeManager::LightTheme);
    EXPECT_EQ(colour("AccentColor"), 0xFF1A8CF0u);
    EXPECT_EQ(colour("SecondaryAccentColor"), 0xF242A3F9u);
    // Light: the light logo colour of the set.
    EXPECT_EQ(colour("LogoAccentColor"), 0xFFE1D250u);
}

TEST_F(ThemeSwitching, AccentColoursOfASet)
{
    stored().Dark = true;
    ColorManager::UpdateAccentColors(3);
    EXPECT_EQ(stored().ColorTheme, 3);
    EXPECT_EQ(colour("AccentColor"), 0xFFDB5B3Du);
    EXPECT_EQ(colour("SecondaryAccentColor"), 0xF2F57939u);
    EXPECT_EQ(colour("LogoAccentColor"), 0xFFF8AF3Cu);

    // Index 1 has no set of its own: it shows the set of 0 and stays 1.
    ColorManager::UpdateAccentColors(1);
    EXPECT_EQ(stored().ColorTheme, 1);
    EXPECT_EQ(colour("AccentColor"), 0xFF1A8CF0u);

    // An index without a set (a hand-edited file) takes the default set instead of failing.
    ColorManager::UpdateAccentColors(42);
    EXPECT_EQ(stored().ColorTheme, ColorManager::DefaultColorTheme);
    EXPECT_EQ(colour("AccentColor"), 0xFFDB5B3Du);
}

TEST_F(ThemeSwitching, LogoColourFollowsTheDarkSettingNotTheGlassTheme)
{
    stored().ColorTheme = 4;
    stored().GlassTheme = true;
    stored().Dark = true;
    EXPECT_EQ(ColorManager::LogoAccentColor().rgba(), 0xFFD1ED5Du);
    stored().Dark = false;
    EXPECT_EQ(ColorManager::LogoAccentColor().rgba(), 0xFFFEAC96u);
}

TEST_F(ThemeSwitching, AccentButtonColours)
{
    // The appearance page's twelve buttons, in the order it fills them.
    const int order[] = { 0, 10, 7, 6, 12, 4, 8, 3, 5, 2, 11, 9 };
    const QRgb expected[] = { 0xFF1A8CF0, 0xFF1BA1E2, 0xFFB5457E, 0xFF44A1A0, 0xFF007200, 0xFFFF206E, 0xFFFEA955,
        0xFFDB5B3D, 0xFFF91110, 0xFFFF35C5, 0xFFE68BEE, 0xFF9738EB };
    for (std::size_t i = 0; i < std::size(order); ++i)
        EXPECT_EQ(ColorManager::GetColor(order[i]).rgba(), expected[i]) << order[i];
    EXPECT_EQ(ColorManager::GetColor(1).rgba(), 0u);
    EXPECT_EQ(ColorManager::GetColor(13).rgba(), 0u);
}

TEST_F(ThemeSwitching, GlassColoursFollowTheAccentUpdateWhileTheGlassThemeIsOn)
{
    stored().GlassTheme = true;
    ColorManager::UpdateAccentColors(5);
    EXPECT_TRUE(Theme::instance()->hasOverride(QStringLiteral("DropDownBgColor")));
    EXPECT_EQ(colour("DropDownBgColor"), 0xCC464646u);
    EXPECT_EQ(colour("AccentColor"), 0xFFF91110u);
}

TEST_F(ThemeSwitching, SettingsResetTakesTheGlassColoursOff)
{
    stored().GlassTheme = true;
    ThemeManager::SetTheme(ThemeManager::GlassTheme);
    core::SettingsManager::SetDefaults();
    ThemeManager::DetermineTheme(false);
    EXPECT_TRUE(Theme::instance()->isDark());
    EXPECT_FALSE(Theme::instance()->glass());
    EXPECT_FALSE(Theme::instance()->hasOverride(QStringLiteral("MainBorderColor")));
}
