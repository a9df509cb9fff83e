/*
 * Lays a table of translucent colours over the theme as overrides and takes them off again.
 * Writing and clearing walk the same two lists, the table here and the roles' glass values, so an
 * entry added to either is also cleared. The theme holds all state; this class keeps none.
 */
#include "GlassThemeHelper.h"

#include "ui/OrvixTheme/Theme.h"
#include "ui/OrvixTheme/ThemeRoles.h"

#include <QColor>

#include <array>

namespace mervane::ui {

namespace {

// One palette key and its glass colour. When textColour is set, value is ignored and the colour is
// looked up as the glass is applied.
struct GlassColour
{
    const char* key;
    QRgb value; // 0 with textColour: the dark palette's text colour
    bool textColour = false;
};

const std::array<GlassColour, 20>& glassColours()
{
    // Values are AARRGGBB. 0x4D000000 is black at 77 of 255, about 30% opaque, and 0x00FFFFFF is
    // fully transparent. The array size must follow the number of rows, as a missing row would
    // leave a null key.
    static const std::array<GlassColour, 20> colours { {
        { "MainTextColor", 0, true },
        { "MainButtonBackgroundColor", 0x4D000000 },
        { "MainBackgroundColor", 0x4D000000 },
        { "SecondaryButtonBackgroundColor", 0xD1464646 },
        { "SecondaryBackgroundColor", 0x7E5B5B5B },
        { "AltBackgroundColor", 0x7E5B5B5B },
        { "AltBackgroundHoverColor", 0x59E6E6E6 },
        { "DisabledBackgroundColor", 0x5D5B5B5B },
        { "MainBorderColor", 0x00FFFFFF },
        { "SecondaryBorderColor", 0x48000000 },
        { "TertiaryBorderColor", 0x00FFFFFF },
        { "OuterBorderColor", 0x48000000 },
        { "ContextMenuTextColor", 0, true },
        { "ContextMenuBackgroundColor", 0xA1464646 },
        { "MenuBackgroundColor", 0x6D5B5B5B },
        { "MenuButtonColor", 0x50797979 },
        { "WindowBorderColor", 0x15FFFFFF },
        { "DropDownBgColor", 0xCC464646 },
        { "WindowButtonBackgroundColor", 0xCC464646 },
        { "SoftenColor", 0x49878787 },
    } };
    return colours;
}

} // namespace

void GlassThemeHelper::GlassThemeUpdates()
{
    Theme* theme = Theme::instance();
    // The text colour of the dark palette, taken before the glass colours go over it (an earlier glass
    // write is the same colour).
    const QVariant text = theme->resource(QStringLiteral("MainTextColor"), ThemeVariant::Dark);
    // Checked before the first write, so a missing colour never leaves the glass half applied.
    if (text.metaType() != QMetaType::fromType<QColor>())
        return;
    for (const GlassColour& colour : glassColours()) {
        const QColor value = colour.textColour ? text.value<QColor>() : QColor::fromRgba(colour.value);
        theme->setOverride(QLatin1String(colour.key), value);
    }
    // The roles' glass values go with the glass colours.
    for (const auto& [key, value] : ThemeRoles::glassValues())
        theme->setOverride(key, value);
}

void GlassThemeHelper::ClearGlassOverrides()
{
    Theme* theme = Theme::instance();
    for (const GlassColour& colour : glassColours())
        theme->clearOverride(QLatin1String(colour.key));
    // Only the key matters here; the value is not compared, so an override set on the same key by
    // other code goes too.
    for (const auto& role : ThemeRoles::glassValues())
        theme->clearOverride(role.first);
}

QStringList GlassThemeHelper::keys()
{
    // Built from the table, so it follows the rows' order; the roles' keys are not included.
    QStringList all;
    for (const GlassColour& colour : glassColours())
        all.append(QLatin1String(colour.key));
    return all;
}

} // namespace mervane::ui
