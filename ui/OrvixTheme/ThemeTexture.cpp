/*
 * Converts the page texture between its typed form and the theme's value, which is either a map or
 * a colour; the tiled flag records which one it was.
 */
#include "ThemeTexture.h"

#include <QVariantMap>

namespace mervane::ui {

ThemeTexture ThemeTexture::fromValue(const QVariant& value)
{
    ThemeTexture texture;
    // The type must be exactly QVariantMap. A value that is neither a map nor convertible to a
    // colour ends as an invalid colour, untiled.
    if (value.metaType() != QMetaType::fromType<QVariantMap>()) {
        texture.color = value.value<QColor>();
        return texture;
    }
    const QVariantMap map = value.toMap();
    texture.tiled = true;
    texture.source = map.value(QStringLiteral("source")).toUrl();
    texture.opacity = map.value(QStringLiteral("opacity"), texture.opacity).toDouble();
    texture.tileWidth = map.value(QStringLiteral("width")).toDouble();
    texture.tileHeight = map.value(QStringLiteral("height")).toDouble();
    return texture;
}

QVariant ThemeTexture::toValue() const
{
    if (!tiled)
        return color;
    // Position, stretch and tile mode are written as constants, because fromValue() does not keep
    // them.
    return QVariantMap {
        { QStringLiteral("source"), source },
        { QStringLiteral("x"), 0.0 },
        { QStringLiteral("y"), 0.0 },
        { QStringLiteral("width"), tileWidth },
        { QStringLiteral("height"), tileHeight },
        { QStringLiteral("stretch"), QStringLiteral("Fill") },
        { QStringLiteral("tileMode"), QStringLiteral("FlipXY") },
        { QStringLiteral("opacity"), opacity },
    };
}

} // namespace mervane::ui
