// Theme colour lookups for code without a view at hand, for the theme's current variant. The theme's
// brushes are its keys ending in "Brush"; its colours the other colour keys.
#pragma once

#include <QBrush>
#include <QColor>
#include <QString>

#include <optional>

namespace mervane::ui {

class Theme;

class ThemeColorLookup
{
public:
    // The colour of a colour key; transparent black for a missing key, a brush or another kind of value.
    static QColor GetColor(const QString& key);
    static QColor GetColor(const Theme& theme, const QString& key);
    // The brush of a brush key; nothing for a missing key, a colour or another kind of value.
    static std::optional<QBrush> GetSolidColorBrush(const QString& key);
    static std::optional<QBrush> GetSolidColorBrush(const Theme& theme, const QString& key);
    // A new solid brush of GetColor(key) (transparent for a missing key).
    static QBrush GetBrush(const QString& key);
    static QBrush GetBrush(const Theme& theme, const QString& key);
};

} // namespace mervane::ui
