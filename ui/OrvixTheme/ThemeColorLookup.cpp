/*
 * Looks up theme colours and brushes, split by the key's suffix: GetSolidColorBrush() serves only
 * brush keys and GetColor() only the others. GetBrush() builds on GetColor(), so a brush key gives
 * it a transparent brush. The overloads without a theme use the shared instance and are bound to
 * its thread.
 */
#include "ui/OrvixTheme/ThemeColorLookup.h"

#include "ui/OrvixTheme/Theme.h"

namespace mervane::ui {
namespace {

// The match is case-sensitive: "CardBrush" is a brush key, "Cardbrush" is not.
bool isBrushKey(const QString& key)
{
    return key.endsWith(QLatin1String("Brush"));
}

// The colour a key holds, whatever it is called; invalid for other values.
QColor colorValue(const Theme& theme, const QString& key)
{
    // Unlike Theme::color(), this does not parse text, so an override stored as the string "red"
    // counts as no colour.
    const QVariant value = theme.resource(key);
    return value.metaType() == QMetaType::fromType<QColor>() ? value.value<QColor>() : QColor();
}

} // namespace

QColor ThemeColorLookup::GetColor(const QString& key)
{
    return GetColor(*Theme::instance(), key);
}

QColor ThemeColorLookup::GetColor(const Theme& theme, const QString& key)
{
    const QColor color = isBrushKey(key) ? QColor() : colorValue(theme, key);
    return color.isValid() ? color : QColor(0, 0, 0, 0);
}

std::optional<QBrush> ThemeColorLookup::GetSolidColorBrush(const QString& key)
{
    return GetSolidColorBrush(*Theme::instance(), key);
}

std::optional<QBrush> ThemeColorLookup::GetSolidColorBrush(const Theme& theme, const QString& key)
{
    if (!isBrushKey(key))
        return std::nullopt;
    const QColor color = colorValue(theme, key);
    if (!color.isValid())
        return std::nullopt;
    return QBrush(color);
}

QBrush ThemeColorLookup::GetBrush(const QString& key)
{
    return GetBrush(*Theme::instance(), key);
}

QBrush ThemeColorLookup::GetBrush(const Theme& theme, const QString& key)
{
    return QBrush(GetColor(theme, key));
}

} // namespace mervane::ui
