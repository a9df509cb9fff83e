/*
 * Works out one scale per axis for a picture in a box and derives the rest from it. sizeIn
 * multiplies the picture by scaleFor's result, and drawRect centres that size in the box, so
 * measuring and drawing agree. Nothing is stored between calls.
 */
#include "core/Gallery/StretchScaling.h"

#include <algorithm>
#include <cmath>

namespace mervane::core {

StretchScaling::Scale StretchScaling::scaleFor(QSizeF available, QSizeF content, ThumbnailStretch stretch)
{
    const bool boundedWidth = std::isfinite(available.width());
    const bool boundedHeight = std::isfinite(available.height());
    if (stretch == ThumbnailStretch::None || (!boundedWidth && !boundedHeight))
        return {};
    Scale scale;
    scale.X = content.width() > 0 ? available.width() / content.width() : 0;
    scale.Y = content.height() > 0 ? available.height() / content.height() : 0;
    // The unbounded side's own quotient is no usable scale, so the bounded side's replaces it, in
    // Fill too: a 300x200 picture in a box of unbounded width and height 120 gets 0.6 on both
    // axes, 180x120.
    if (!boundedWidth) {
        scale.X = scale.Y;
    } else if (!boundedHeight) {
        scale.Y = scale.X;
    } else if (stretch == ThumbnailStretch::Uniform) {
        scale.X = scale.Y = std::min(scale.X, scale.Y);
    } else if (stretch == ThumbnailStretch::UniformToFill) {
        scale.X = scale.Y = std::max(scale.X, scale.Y);
    }
    return scale;
}

QSizeF StretchScaling::sizeIn(QSizeF available, QSizeF content, ThumbnailStretch stretch)
{
    const Scale scale = scaleFor(available, content, stretch);
    return { content.width() * scale.X, content.height() * scale.Y };
}

QRectF StretchScaling::drawRect(QSizeF box, QSizeF content, ThumbnailStretch stretch)
{
    const QSizeF size = sizeIn(box, content, stretch);
    // Overhang gives negative offsets: 200x200 in a 100x50 box under UniformToFill scales by 0.5
    // to 100x100 and starts at y = -25.
    return { (box.width() - size.width()) / 2, (box.height() - size.height()) / 2, size.width(), size.height() };
}

} // namespace mervane::core
