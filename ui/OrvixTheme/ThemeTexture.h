// The page texture of the theme (Theme.NoisyTexture) as a typed value for QML. The dark look keeps it
// as a map { source, x, y, width, height, stretch, tileMode, opacity }: the grain image tiled at its
// opacity (`tiled`); the light look keeps a plain colour under the key (`color`, nothing tiled).
#pragma once

#include <QColor>
#include <QObject>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqml.h>

namespace mervane::ui {

struct ThemeTexture
{
    Q_GADGET
    QML_VALUE_TYPE(themeTexture)
    Q_PROPERTY(bool tiled MEMBER tiled FINAL)
    Q_PROPERTY(QUrl source MEMBER source FINAL)
    Q_PROPERTY(double opacity MEMBER opacity FINAL)
    Q_PROPERTY(double tileWidth MEMBER tileWidth FINAL)
    Q_PROPERTY(double tileHeight MEMBER tileHeight FINAL)
    Q_PROPERTY(QColor color MEMBER color FINAL)

public:
    // The texture a theme value describes: a map is the tiled image, anything else its colour.
    static ThemeTexture fromValue(const QVariant& value);
    // The theme's own form of it (the map, or the colour).
    QVariant toValue() const;

    bool tiled = false;
    QUrl source;
    double opacity = 1.0;
    double tileWidth = 0.0;
    double tileHeight = 0.0;
    QColor color;

    friend bool operator==(const ThemeTexture&, const ThemeTexture&) = default;
};

} // namespace mervane::ui
