/*
 * Gives each role, such as page text or a card background, its value in the dark, light and glass
 * looks, and picks a readable text colour for a given fill. One table, built on first use, feeds
 * dictionary, glassValues and keys, so a role is added or renamed in one place. Dark and light
 * values go out as themed dictionary entries, glass values as a separate list. textOn rests on
 * contrast, which rests on relativeLuminance and linearChannel; the table itself calls textOn for
 * its two accent text colours.
 */
#include "ThemeRoles.h"

#include "StyleClass.h"
#include "ThemePalette.h"

#include <QtMath>

#include <algorithm>
#include <vector>

namespace mervane::ui {

namespace {

struct RoleRow
{
    const char* key;
    QVariant dark;
    // Needed in every row: dictionary adds it without a validity test, unlike the light column in
    // ThemePalette.cpp, which may be left out.
    QVariant light;
    QVariant glass; // invalid: the role has no glass value of its own (the accent text colours)
};

// The result is valid even when fully transparent, so a glass value of 0x00FFFFFF is handed out by
// glassValues and not taken for a missing one.
QVariant roleColour(QRgb value)
{
    return QColor::fromRgba(value);
}

// The cast stores a plain int and not the enum type, so whoever reads the value has to turn the
// number back into a HoverClass.
QVariant hoverClass(StyleClass::HoverClass value)
{
    return int(value);
}

// The accent text colours before the first accent update, from the theme's own accent colours.
QVariant textOnPaletteKey(const char* key)
{
    // The Default variant is used for the dark and the light column alike, so both start with the
    // same text colour.
    const auto value = ThemePalette::accentColors().find(QLatin1String(key), ThemeVariant::Default);
    // A missing key counts as a black fill, on which white has a contrast of 21, so the result is
    // then white.
    return ThemeRoles::textOn(value ? value->value<QColor>() : QColor(Qt::black));
}

// In the order of the list in ThemeRoles.h.
const std::vector<RoleRow>& roles()
{
    // The lambda runs once, on the first call, and later calls return the same constant table. The
    // accent text colours in it are therefore fixed at that moment and do not follow a later
    // accent change.
    static const std::vector<RoleRow> table = [] {
        const QVariant none;
        // After the key, the columns are dark, light and glass. The three values share one type,
        // QVariant, so the compiler would not notice two swapped columns.
        return std::vector<RoleRow> {
            { "PageTextColor", roleColour(0xFFFFFFFF), roleColour(0xFF424242), roleColour(0xFFFFFFFF) },
            { "PageTextFadedColor", roleColour(0xFFD6D4D4), roleColour(0xFF6B6B6B), roleColour(0xFFD6D4D4) },
            { "PlaceholderTextColor", roleColour(0xFF8A8888), roleColour(0xFF767676), roleColour(0xFFA09E9E) },
            { "AccentTextColor", textOnPaletteKey("AccentColor"), textOnPaletteKey("AccentColor"), none },
            { "SecondaryAccentTextColor", textOnPaletteKey("SecondaryAccentColor"),
                textOnPaletteKey("SecondaryAccentColor"), none },
            { "FocusFrameColor", roleColour(0xFFFFFFFF), roleColour(0xFF202020), roleColour(0xFFFFFFFF) },
            { "CardBackgroundColor", roleColour(0xFF303030), roleColour(0xFFFFFFFF), roleColour(0x00FFFFFF) },
            { "CardTextColor", roleColour(0xFFFFFFFF), roleColour(0xFF424242), roleColour(0xFFFFFFFF) },
            { "IconColor", roleColour(0xFFE2E0E0), roleColour(0xFF424242), roleColour(0xFFFFFFFF) },
            { "IconSecondaryColor", roleColour(0xFFFFFFFF), roleColour(0xFF424242), roleColour(0xFFFFFFFF) },
            { "BarTextColor", roleColour(0xFFE2E0E0), roleColour(0xFF424242), roleColour(0xFFFFFFFF) },
            { "TitleBarBackgroundColor", roleColour(0xFF303030), roleColour(0xFFFFFFFF), roleColour(0x00FFFFFF) },
            { "TitleBarButtonBackgroundColor", roleColour(0xFF2B2B2B), roleColour(0xFFFFFFFF), roleColour(0x00FFFFFF) },
            { "BarSeparatorColor", roleColour(0xFF3A3A3A), roleColour(0x39FFFFFF), roleColour(0x00FFFFFF) },
            { "BottomBarBackgroundColor", roleColour(0xC4252525), roleColour(0xFFFFFFFF), roleColour(0x00FFFFFF) },
            { "BottomBarMenuButtonBackgroundColor", roleColour(0xFF2E2E2E), roleColour(0xFFF5F5F5),
                roleColour(0x00FFFFFF) },
            { "BottomBarToolButtonBackgroundColor", roleColour(0xA7222222), roleColour(0xA7FFFFFF),
                roleColour(0x0F646464) },
            { "NavigationButtonBackgroundColor", roleColour(0xCC252525), roleColour(0xFFFFFFFF),
                roleColour(0x0F646464) },
            { "HoverBarNavigationButtonBackgroundColor", roleColour(0xCC252525), roleColour(0xFFFFFFFF),
                roleColour(0xD1333333) },
            { "PageBackgroundColor", roleColour(0x00000000), roleColour(0xECF8F8F8), roleColour(0x00000000) },
            { "ShadedPageBackgroundColor", roleColour(0xCC303030), roleColour(0x00000000), roleColour(0x00000000) },
            { "PageVeilColor", roleColour(0x00000000), roleColour(0x41A2A2A2), roleColour(0x41A2A2A2) },
            { "PageFooterBackgroundColor", roleColour(0x46252525), roleColour(0x5DA2A2A2), roleColour(0x5DA2A2A2) },
            { "ListBackgroundColor", roleColour(0xCC303030), roleColour(0xF0FFFFFF), roleColour(0x49878787) },
            { "PageButtonBorderColor", roleColour(0xFF3A3A3A), roleColour(0x78B5B5B5), roleColour(0x00000000) },
            { "PopUpBackgroundColor", roleColour(0xCC2B2B2B), roleColour(0xFFFFFFFF), roleColour(0x6D5B5B5B) },
            { "MenuCardBackgroundColor", roleColour(0xFF292929), roleColour(0xFFF8F8F8), roleColour(0x99191919) },
            { "MenuCardHeaderColor", roleColour(0xCC252525), roleColour(0xFFFFFFFF), roleColour(0x7E5B5B5B) },
            { "DialogBackgroundColor", roleColour(0xFF2B2B2B), roleColour(0xFFFFFFFF), roleColour(0xFF333333) },
            { "CropHandleColor", roleColour(0xFF2E2E2E), roleColour(0xFFF5F5F5), roleColour(0x96E1E1E1) },
            { "OverPictureBackgroundColor", roleColour(0xFF303030), roleColour(0xFFFFFFFF), roleColour(0xD1333333) },
            { "EditorCardVeilColor", roleColour(0xD9000000), roleColour(0xD9000000), roleColour(0xD9000000) },
            { "EditorCardBackgroundColor", roleColour(0xCC2B2B2B), roleColour(0xFFFFFFFF), roleColour(0x4D000000) },
            { "EditorCardBorderColor", roleColour(0xFF3A3A3A), roleColour(0xFFDEDEDE), roleColour(0x00FFFFFF) },
            { "EditorCardTextColor", roleColour(0xFFE2E0E0), roleColour(0xFF424242), roleColour(0xFFFFFFFF) },
            { "EditorCardNoteBackgroundColor", roleColour(0xFF2F2F2F), roleColour(0xFFF2F2F2), roleColour(0x50797979) },
            { "EditorCardStatusColor", roleColour(0xFF55C48A), roleColour(0xFF2E8B57), roleColour(0xFF55C48A) },
            { "EditorCardErrorColor", roleColour(0xFFFF4500), roleColour(0xFFFF4500), roleColour(0xFFFF4500) },
            { "SwatchBorderColor", roleColour(0xFF808080), roleColour(0xFF808080), roleColour(0xFF808080) },
            { "QtButtonColor", roleColour(0xFF5A5A5A), roleColour(0xFF9E9E9E), roleColour(0xFF5A5A5A) },
            { "BarButtonHoverClass", hoverClass(StyleClass::NoBorderHover), hoverClass(StyleClass::Hover),
                hoverClass(StyleClass::Hover) },
            { "BottomBarButtonHoverClass", hoverClass(StyleClass::NoBorderHover),
                hoverClass(StyleClass::NoBorderHoverAlt), hoverClass(StyleClass::Hover) },
            { "PageButtonHoverClass", hoverClass(StyleClass::AltHover), hoverClass(StyleClass::Hover),
                hoverClass(StyleClass::Hover) },
            { "ResetButtonHoverClass", hoverClass(StyleClass::AltHover), hoverClass(StyleClass::AccentHover),
                hoverClass(StyleClass::AccentHover) },
            { "MenuCardButtonHoverClass", hoverClass(StyleClass::AltHover), hoverClass(StyleClass::Hover),
                hoverClass(StyleClass::Hover) },
        };
    }();
    return table;
}

// Undoes the sRGB gamma of one channel in the range 0 to 1. Very dark values take the
// straight-line part: 10 of 255 is 0.0392 and is divided by 12.92, while 11 of 255 already goes
// through the power curve. 0 stays 0 and 1 stays 1.
double linearChannel(double value)
{
    return value <= 0.03928 ? value / 12.92 : qPow((value + 0.055) / 1.055, 2.4);
}

} // namespace

ThemeDictionary ThemeRoles::dictionary()
{
    ThemeDictionary d;
    // The glass column is left out here, as ThemeDictionary is filled only for the Default and
    // Light variants; those values leave through glassValues.
    for (const RoleRow& role : roles()) {
        d.addThemed(ThemeVariant::Default, QLatin1String(role.key), role.dark);
        d.addThemed(ThemeVariant::Light, QLatin1String(role.key), role.light);
    }
    return d;
}

QList<QPair<QString, QVariant>> ThemeRoles::glassValues()
{
    QList<QPair<QString, QVariant>> values;
    for (const RoleRow& role : roles()) {
        // Drops "AccentTextColor" and "SecondaryAccentTextColor", whose glass column is invalid,
        // so this list is two shorter than the one from keys.
        if (role.glass.isValid())
            values.append({ QLatin1String(role.key), role.glass });
    }
    return values;
}

QStringList ThemeRoles::keys()
{
    // Holds every role in table order, including the two without a glass value.
    QStringList all;
    for (const RoleRow& role : roles())
        all.append(QLatin1String(role.key));
    return all;
}

// Prefers white and falls back to a near-black when white's contrast is below 3.4. The palette's
// own accents fall on either side: 0xFFDB5B3D gives about 3.77 and so white text, 0xFFE0755A gives
// about 3.06 and so dark text. Raising the limit to 4 would turn the first one dark too.
QColor ThemeRoles::textOn(const QColor& fill)
{
    const QColor white = QColor::fromRgba(0xFFFFFFFF);
    return contrast(white, fill) >= 3.4 ? white : QColor::fromRgba(0xFF202020);
}

// The weights add up to 1, so black gives 0 and white gives 1. Alpha plays no part, which means a
// translucent fill is judged as if it were opaque, whatever lies behind it.
double ThemeRoles::relativeLuminance(const QColor& colour)
{
    return 0.2126 * linearChannel(colour.redF()) + 0.7152 * linearChannel(colour.greenF())
        + 0.0722 * linearChannel(colour.blueF());
}

double ThemeRoles::contrast(const QColor& a, const QColor& b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    // Taking the larger luminance on top makes the order of the arguments irrelevant and keeps the
    // ratio at 1 or more. The 0.05 also prevents a division by zero for black: white against black
    // is 1.05 / 0.05 = 21, the highest possible value.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace mervane::ui
