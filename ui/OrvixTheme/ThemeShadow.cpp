/*
 * Converts a shadow between its typed form and the theme's map, using the same seven keys both
 * ways.
 */
#include "ThemeShadow.h"

namespace mervane::ui {

ThemeShadow ThemeShadow::fromMap(const QVariantMap& map)
{
    ThemeShadow shadow;
    // The member's initial value is the fallback for a missing key. A value that is present but
    // not a number becomes 0 instead, so a bad "opacity" gives 0, not 1.
    shadow.blurRadius = map.value(QStringLiteral("blurRadius"), shadow.blurRadius).toDouble();
    // Without a fallback, a missing colour gives an invalid QColor, which is also the member's
    // default.
    shadow.color = map.value(QStringLiteral("color")).value<QColor>();
    shadow.offsetX = map.value(QStringLiteral("offsetX"), shadow.offsetX).toDouble();
    shadow.offsetY = map.value(QStringLiteral("offsetY"), shadow.offsetY).toDouble();
    shadow.opacity = map.value(QStringLiteral("opacity"), shadow.opacity).toDouble();
    shadow.direction = map.value(QStringLiteral("direction"), shadow.direction).toDouble();
    shadow.shadowDepth = map.value(QStringLiteral("shadowDepth"), shadow.shadowDepth).toDouble();
    return shadow;
}

QVariantMap ThemeShadow::toMap() const
{
    return {
        { QStringLiteral("blurRadius"), blurRadius },
        { QStringLiteral("color"), color },
        { QStringLiteral("offsetX"), offsetX },
        { QStringLiteral("offsetY"), offsetY },
        { QStringLiteral("opacity"), opacity },
        { QStringLiteral("direction"), direction },
        { QStringLiteral("shadowDepth"), shadowDepth },
    };
}

} // namespace mervane::ui
