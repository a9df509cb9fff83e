// How a picture is scaled into a box by a stretch mode: the rule every tile and the tile layout use.
//
// A side of the box may be unbounded (infinity): a box as wide as the picture needs. With Uniform,
// UniformToFill and Fill, a bounded side decides the scale of both sides when the other is unbounded;
// with both sides bounded, Uniform takes the smaller scale, UniformToFill the larger and Fill each its
// own. None, and a box unbounded on both sides, keep the picture's own size.
#pragma once

#include "core/Config/Rules/StretchModeResolver.h"

#include <QRectF>
#include <QSizeF>

namespace mervane::core {

class StretchScaling
{
public:
    struct Scale
    {
        double X = 1;
        double Y = 1;
        friend bool operator==(const Scale&, const Scale&) = default;
    };

    // The scale of `content` into `available`; a content side of 0 gives the scale 0 on that axis.
    static Scale scaleFor(QSizeF available, QSizeF content, ThumbnailStretch stretch);
    // The picture's size in the box.
    static QSizeF sizeIn(QSizeF available, QSizeF content, ThumbnailStretch stretch);
    // Where the picture is drawn inside a bounded box: its scaled size, centred (it may overhang the
    // box with UniformToFill and None; the caller clips).
    static QRectF drawRect(QSizeF box, QSizeF content, ThumbnailStretch stretch);
};

} // namespace mervane::core
