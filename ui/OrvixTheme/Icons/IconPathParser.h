// Reads the icon path language: SVG path data (M L H V C S Q T A Z, absolute and relative),
// optionally led by a fill-rule command, "F0" for even-odd or "F1" for non-zero. Without it the
// fill rule is even-odd.
#pragma once

#include <QPainterPath>
#include <QRectF>
#include <QStringView>

namespace mervane::ui {

struct IconPath
{
    QPainterPath path;
    // Tight bounds of what the data describes, curves by their true extent. The start points of
    // empty figures ("M0,0z") count, as they do for the geometry they stand for.
    QRectF bounds;
    bool valid = false;
};

class IconPathParser
{
public:
    // Parses one literal; an invalid literal gives valid == false and an empty path.
    static IconPath parse(QStringView data);
};

} // namespace mervane::ui
