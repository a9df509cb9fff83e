// The display copy of a large picture: the picture scaled down to about the size of the screen it is
// shown on, in a pixel format the renderers draw as it is. The view draws a picture from its copy
// until it is zoomed past it; a cache can keep the copies of many pictures for the memory of one.
#pragma once

#include <QImage>
#include <QSize>
#include <QSizeF>

#include <optional>

namespace mervane::core {

class DisplayCopy
{
public:
    // The size of the copy of a picture of `picture` pixels for a screen of `screen` device pixels:
    // the picture fitted to the screen (the largest it is shown without zooming). None when that
    // would keep more than half of the picture's pixels (it is drawn as it is) or either size is
    // empty.
    static std::optional<QSize> sizeFor(QSize picture, QSizeF screen);

    // A smooth copy of the picture at `size`, 32 bits per pixel (RGB32, or premultiplied ARGB32 with
    // an alpha channel). Null when the picture is null or the copy cannot be made.
    static QImage make(const QImage& picture, QSize size);

    // The scale of a JPEG reduction while decoding, in eighths (1 to 8): the smallest that still gives
    // at least `size` from `picture`.
    static int reductionEighths(QSize picture, QSize size);
};

} // namespace mervane::core
