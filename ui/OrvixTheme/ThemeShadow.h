// A drop shadow of the theme (Theme.TextShadow, Theme.MenuShadowButtonBorder) as a typed value for
// QML: the theme keeps it as a map { blurRadius, color, offsetX, offsetY, opacity } ("TextShadow"
// also keeps its direction in degrees and its depth, from which its offsets come).
#pragma once

#include <QColor>
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqml.h>

namespace mervane::ui {

struct ThemeShadow
{
    Q_GADGET
    QML_VALUE_TYPE(themeShadow)
    Q_PROPERTY(double blurRadius MEMBER blurRadius FINAL)
    Q_PROPERTY(QColor color MEMBER color FINAL)
    Q_PROPERTY(double offsetX MEMBER offsetX FINAL)
    Q_PROPERTY(double offsetY MEMBER offsetY FINAL)
    Q_PROPERTY(double opacity MEMBER opacity FINAL)
    Q_PROPERTY(double direction MEMBER direction FINAL)
    Q_PROPERTY(double shadowDepth MEMBER shadowDepth FINAL)

public:
    // The shadow a theme map describes; members the map lacks stay at their defaults.
    static ThemeShadow fromMap(const QVariantMap& map);
    QVariantMap toMap() const;

    double blurRadius = 0.0;
    QColor color;
    double offsetX = 0.0;
    double offsetY = 0.0;
    double opacity = 1.0;
    double direction = 0.0;
    double shadowDepth = 0.0;

    friend bool operator==(const ThemeShadow&, const ThemeShadow&) = default;
};

} // namespace mervane::ui
