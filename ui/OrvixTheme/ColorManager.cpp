/*
 * Looks up the accent colours of a colour-theme index in a fixed table and writes them over the
 * matching keys of the theme. UpdateAccentColors is the entry that changes anything: it stores the
 * index in the settings, reads the set back through them, and overrides the theme's keys. The
 * other lookups only read, and those without an index argument depend on the ColorTheme and Dark
 * settings at the time of the call.
 */
#include "ColorManager.h"

#include "ui/OrvixTheme/GlassThemeHelper.h"
#include "ui/OrvixTheme/Theme.h"
#include "ui/OrvixTheme/ThemeRoles.h"

#include "ui/ViewModels/CurrentSettings.h"

#include <array>
#include <utility>

namespace mervane::ui {

namespace {

// The order of the arguments is the order of the ThemeColors members; the values are ARGB, alpha
// first.
ThemeColors set(QRgb lightLogo, QRgb darkLogo, QRgb accent, QRgb secondaryAccent)
{
    return { QColor::fromRgba(lightLogo), QColor::fromRgba(darkLogo), QColor::fromRgba(accent),
        QColor::fromRgba(secondaryAccent) };
}

std::optional<ThemeColors> tableEntry(int index)
{
    // The keys are searched, not used as positions, because 1 has no row. The array size must
    // follow the number of rows.
    static const std::array<std::pair<int, ThemeColors>, 12> table { {
        { 0, set(0xFFE1D250, 0xFFFFF05A, 0xFF1A8CF0, 0xF242A3F9) },
        { 2, set(0xFFFAB426, 0xFFFFED26, 0xFFFF35C5, 0xE6FF62D2) },
        { 3, set(0xFFB8AC11, 0xFFF8AF3C, 0xFFDB5B3D, 0xF2F57939) },
        { 4, set(0xFFFEAC96, 0xFFD1ED5D, 0xFFFF206E, 0xF2FF508C) },
        { 5, set(0xFFFAC05C, 0xFFFAC05C, 0xFFF91110, 0xF2F93D3C) },
        { 6, set(0xFFFEAC96, 0xFFFEAC96, 0xFF44A1A0, 0xF24DC3C2) },
        { 7, set(0xFFE4D111, 0xFFE4D111, 0xFFB5457E, 0xF2C9649C) },
        { 8, set(0xFFE2B4E0, 0xFFFFFD2A, 0xFFFEA955, 0xF2F9BB7D) },
        { 9, set(0xFFE28DDF, 0xFFEDB887, 0xFF9738EB, 0xF2C25FFF) },
        { 10, set(0xFFD7C846, 0xFFFFFD42, 0xFF1BA1E2, 0xF259BAE9) },
        { 11, set(0xFFE28DDF, 0xFFFFED26, 0xFFE68BEE, 0xF2FF6CD4) },
        { 12, set(0xFFFFFD2A, 0xFFFFFD2A, 0xFF007200, 0xF232A432) },
    } };
    for (const auto& [key, colors] : table) {
        if (key == index)
            return colors;
    }
    return std::nullopt;
}

const core::Theme& themeSettings()
{
    return settings::theme();
}

} // namespace

std::optional<ThemeColors> ColorManager::colorsFor(int colorTheme)
{
    if (colorTheme == 1)
        return tableEntry(0);
    return tableEntry(colorTheme);
}

ThemeColors ColorManager::GetThemeColors()
{
    if (const auto colors = colorsFor(themeSettings().ColorTheme))
        return *colors;
    // Relies on the table having a row for DefaultColorTheme: without it, this would dereference
    // an empty optional.
    return *tableEntry(DefaultColorTheme);
}

QColor ColorManager::LogoAccentColor()
{
    const ThemeColors colors = GetThemeColors();
    return themeSettings().Dark ? colors.DarkLogoColor : colors.LightLogoColor;
}

QColor ColorManager::GetColor(int colorTheme)
{
    // Asks the table directly, not colorsFor, which is why 1 gives transparent black here while
    // GetThemeColors gives it the set of 0.
    if (const auto colors = tableEntry(colorTheme))
        return colors->AccentColor;
    return QColor::fromRgba(0x00000000);
}

void ColorManager::UpdateAccentColors(int colorTheme)
{
    // An index without a set (a hand-edited file) would leave no accent at all: the default stands in.
    settings::live().setColorTheme(colorsFor(colorTheme) ? colorTheme : DefaultColorTheme);
    // Read only after the index is stored, since both calls take it from the settings; earlier
    // they would return the previous set.
    const ThemeColors colors = GetThemeColors();
    const QColor logo = LogoAccentColor();
    if (themeSettings().GlassTheme)
        GlassThemeHelper::GlassThemeUpdates();
    UpdateResourceIfExists(QStringLiteral("AccentColor"), colors.AccentColor);
    UpdateResourceIfExists(QStringLiteral("SecondaryAccentColor"), colors.SecondaryAccentColor);
    UpdateResourceIfExists(QStringLiteral("LogoAccentColor"), logo);
    // The text on the accent fills stays readable with every colour set.
    Theme* theme = Theme::instance();
    // Set without the check for an existing key, unlike the three accent keys above, so the text
    // colours are there even if the palette defines none.
    theme->setOverride(QStringLiteral("AccentTextColor"), ThemeRoles::textOn(colors.AccentColor));
    theme->setOverride(QStringLiteral("SecondaryAccentTextColor"), ThemeRoles::textOn(colors.SecondaryAccentColor));
}

void ColorManager::UpdateResourceIfExists(const QString& key, const QColor& colour)
{
    // A key the theme doesn't know gives an invalid value and is left alone, so no new entry
    // appears under it.
    Theme* theme = Theme::instance();
    if (theme->resource(key).isValid())
        theme->setOverride(key, colour);
}

} // namespace mervane::ui
