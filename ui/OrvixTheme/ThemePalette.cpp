/*
 * Builds the theme's fixed values: accentColors, mainColors and variables each fill a new
 * ThemeDictionary and return it by value. mainColors walks a local table and registers each row
 * under Default, then under Light as well where the row has a light value. Small helpers turn ARGB
 * numbers, key names and a shadow's angle into the values the table holds. ThemeRoles.cpp also
 * reads accentColors, to work out its starting text colours.
 */
#include "ThemePalette.h"

#include "ThemeReference.h"

#include <QColor>
#include <QVariantMap>

#include <cmath>
#include <numbers>

namespace mervane::ui {

namespace {

// fromRgba keeps the top byte as alpha, whereas the QColor constructor that takes a QRgb would
// ignore it and give an opaque colour. So 0xCC2B2B2B keeps alpha 204 of 255, which is 80 percent.
QVariant argb(QRgb value)
{
    return QColor::fromRgba(value);
}

// Holds the name and not the colour, and nothing here checks that the name exists. It has to be
// spelled exactly as in the row it points to, as "ErrorBrush" does with "ErrorColor".
QVariant reference(const char* key)
{
    return QVariant::fromValue(ThemeReference { QString::fromLatin1(key) });
}

// A drop shadow cast `depth` pixels away towards `direction` degrees (0 = right, counter-clockwise).
QVariantMap directionalShadow(double blurRadius, QRgb color, double direction, double depth)
{
    // The standard cosine and sine take radians. For "TextShadow", 360 degrees becomes two pi, the
    // cosine is 1 and a depth of 5 gives offsetX 5.
    const double radians = direction * std::numbers::pi / 180.0;
    // Rounded so that a shadow straight to the right has no vertical offset from rounding noise.
    const double offsetX = std::round(depth * std::cos(radians) * 1000.0) / 1000.0;
    // The minus sign is needed because y grows downwards on screen while the angle runs
    // counter-clockwise: 90 degrees at depth 5 gives offsetY -5, a shadow above its source.
    const double offsetY = std::round(-depth * std::sin(radians) * 1000.0) / 1000.0;
    // Rounding can leave a negative zero, for instance in offsetY at 180 degrees. It compares
    // equal to 0.0, so the two conditionals below swap it for a plain zero.
    return {
        { QStringLiteral("blurRadius"), blurRadius },
        { QStringLiteral("color"), QColor::fromRgba(color) },
        { QStringLiteral("direction"), direction },
        { QStringLiteral("shadowDepth"), depth },
        { QStringLiteral("offsetX"), offsetX == 0.0 ? 0.0 : offsetX },
        { QStringLiteral("offsetY"), offsetY == 0.0 ? 0.0 : offsetY },
        { QStringLiteral("opacity"), 1.0 },
    };
}

} // namespace

ThemeDictionary ThemePalette::accentColors()
{
    // ThemeRoles.cpp finds "AccentColor" and "SecondaryAccentColor" by these exact keys and takes
    // a missing one as black, so renaming either here would change the starting text colour there.
    ThemeDictionary d;
    d.add(QStringLiteral("AccentColor"), argb(0xFFDB5B3D));
    d.add(QStringLiteral("SecondaryAccentColor"), argb(0xFFE0755A));
    d.add(QStringLiteral("LogoAccentColor"), argb(0xFFF8AF3C));
    return d;
}

ThemeDictionary ThemePalette::mainColors()
{
    struct Row
    {
        // Has to match the property name in ThemeEntries.h letter for letter, since the macro
        // there makes the look-up key from that name.
        const char* key;
        QVariant dark;
        QVariant light; // invalid: the light palette takes the dark value
    };
    // A default-constructed QVariant is invalid, which is what the loop below tests for. A
    // transparent colour could not serve as this mark, because it is a valid value.
    const QVariant none;
    const QVariantMap noisyTexture {
        { QStringLiteral("source"), noisyTextureUrl() },
        { QStringLiteral("x"), 0.0 },
        { QStringLiteral("y"), 0.0 },
        { QStringLiteral("width"), 200.0 },
        { QStringLiteral("height"), 200.0 },
        { QStringLiteral("stretch"), QStringLiteral("Fill") },
        { QStringLiteral("tileMode"), QStringLiteral("FlipXY") },
        { QStringLiteral("opacity"), 0.6 },
    };
    // The offsets are given outright instead of being worked out from an angle. Alpha 0x11 is 17
    // of 255, so the colour is only about 7 percent opaque.
    const QVariantMap menuShadow {
        { QStringLiteral("blurRadius"), 5.0 },
        { QStringLiteral("color"), QColor::fromRgba(0x112E2E2E) },
        { QStringLiteral("offsetX"), 2.0 },
        { QStringLiteral("offsetY"), 2.0 },
        { QStringLiteral("opacity"), 1.0 },
    };
    const Row rows[] = {
        { "MainTextColor", argb(0xFFE2E0E0), argb(0xFF424242) },
        { "MainTextColorFaded", argb(0xFFD6D4D4), none },
        { "MainTextColorFadedBrush", reference("MainTextColorFaded"), none },
        { "SecondaryTextColor", argb(0xFFFFFFFF), none },
        { "MainBackgroundColor", argb(0xCC2B2B2B), argb(0xFFFFFFFF) },
        { "SecondaryBackgroundColor", argb(0xCC252525), argb(0xE4FFFFFF) },
        { "TertiaryBackgroundColor", argb(0xCC303030), argb(0xE29E9E9E) },
        { "DisabledBackgroundColor", argb(0xFF4F4F4F), argb(0xB8CFCFCF) },
        { "DisabledTextColor", argb(0xFFD6D4D4), argb(0xACA1A1A1) },
        { "BackgroundHoverColor", argb(0xFF4B4B4B), argb(0xA2EEEEEE) },
        { "AltBackgroundHoverColor", argb(0x22FFFFFF), argb(0x1CF0F0F0) },
        { "AltBackgroundColor", argb(0xA7222222), argb(0xA7FFFFFF) },
        { "MainButtonBackgroundColor", argb(0xCC252525), argb(0xFFFFFFFF) },
        { "SecondaryButtonBackgroundColor", argb(0xFF2E2E2E), argb(0xFFF5F5F5) },
        { "MainBorderColor", argb(0xFF3A3A3A), argb(0xFFDEDEDE) },
        { "SecondaryBorderColor", argb(0xFF777777), argb(0x95B5B5B5) },
        { "TertiaryBorderColor", argb(0xA4646464), argb(0xCFABABAB) },
        { "OuterBorderColor", argb(0xFF3A3A3A), argb(0x78B5B5B5) },
        { "ButtonForegroundPointerOver", argb(0xFFFFFFFF), argb(0xFFFFFFFF) },
        { "MenuBackgroundColor", argb(0xFF292929), argb(0xECF8F8F8) },
        { "MenuButtonColor", argb(0xFF2F2F2F), argb(0xFFFFFFFF) },
        { "ContextMenuBackgroundColor", argb(0xEE2B2B2B), argb(0xE3FFFFFF) },
        { "ContextMenuTextColor", argb(0xFFEDEBEB), argb(0xFF2B251E) },
        { "WindowBackgroundColor", argb(0xC4252525), argb(0xFFFFFFFF) },
        { "WindowSecondaryBackgroundColor", argb(0xFF303030), argb(0xFFFFFFFF) },
        { "WindowBorderColor", argb(0xFF3A3A3A), argb(0x39FFFFFF) },
        { "WindowButtonBackgroundColor", argb(0xFF2B2B2B), argb(0xFFFFFFFF) },
        { "DropDownBgColor", argb(0xFF303030), argb(0xF3F8F8F8) },
        { "DarkenBgColor", argb(0x14000000), none },
        { "SoftenColor", argb(0x491A1A1A), argb(0xFFFFFFFF) },
        // Made inside the dark palette, so it reads the dark "SoftenColor" (or its override) in
        // both variants.
        { "SoftenColorBrush", reference("SoftenColor"), none },
        { "NoisyTexture", noisyTexture, argb(0x17FFFFFF) },
        { "MenuShadowButtonBorder", menuShadow, none },
        { "TextShadow", directionalShadow(1.0, 0xE6000000, 360.0, 5.0), none },
        { "ErrorColor", argb(0xFFB51522), none },
        { "ErrorBrush", reference("ErrorColor"), none },
        // The annotation editor: its backdrop and image frame, the status line, and the choices of the
        // style column (the same in every theme: they sit on the editor's own dark backdrop).
        { "EditorBackdropColor", argb(0xF0000000), none },
        { "EditorFrameColor", argb(0xFF11151B), none },
        { "EditorStatusColor", argb(0xFF55C48A), none },
        { "EditorErrorColor", argb(0xFFFF4500), none },
        { "EditorChoiceColor", argb(0x3348A9E6), none },
        { "EditorChoiceBorderColor", argb(0xFF48A9E6), none },
    };
    ThemeDictionary d;
    for (const Row& row : rows) {
        const QString key = QString::fromLatin1(row.key);
        d.addThemed(ThemeVariant::Default, key, row.dark);
        // "MainBorderColor" gets two entries and "DarkenBgColor" only the Default one. Without
        // this test such a key would be given an invalid value under Light.
        if (row.light.isValid())
            d.addThemed(ThemeVariant::Light, key, row.light);
    }
    return d;
}

ThemeDictionary ThemePalette::variables()
{
    ThemeDictionary d;
    // The literal's type decides the stored type: 250 goes in as an int and 28.0 as a double,
    // matching the property types in ThemeEntries.h. Keep the decimal point when changing the
    // values below.
    d.add(QStringLiteral("ButtonHoverAnimationDuration"), 250);
    d.add(QStringLiteral("TopBorderHeight"), 28.0);
    d.add(QStringLiteral("ThemeDisabledOpacity"), 0.5);
    d.add(QStringLiteral("ScrollBarThickness"), 18.0);
    return d;
}

QUrl ThemePalette::noisyTextureUrl()
{
    // Building a QUrl does not check that the resource exists, so this path has to change together
    // with the image's name or place in the resources.
    return QUrl(
        QStringLiteral("qrc:/qt/qml/Mervane/Ui/OrvixTheme/Resources/noisy-texture-200x200-o4-d31-c-161616-t0.png"));
}

} // namespace mervane::ui
