// Where the image drawing control draws: the fill scaling, the source and destination rectangles
// of one image and of a side-by-side pair, the drawing area, the resolution of the scaled copy
// that keeps a reduced image free of aliasing, and the tiles of a picture larger than a texture
// may be.
#pragma once

#include <QList>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>

#include <optional>

namespace mervane::core {

class PicBoxGeometry
{
public:
    struct DrawRects
    {
        QRectF Source;
        QRectF Destination;
    };

    struct SideBySideRects
    {
        DrawRects First;
        DrawRects Second;
    };

    // Per-axis scale from `source` to `destination`: each axis fills on its own; an infinite
    // destination width (height) makes both axes take the height (width) scale. An axis of the
    // source whose size is 0 scales by 0.
    static QSizeF CalculateScaling(QSizeF destination, QSizeF source);

    // The image of `size` stretched over the viewport, centred and clipped to it.
    static DrawRects RenderImage(const QRectF& viewport, QSizeF size);

    // The first image over the viewport's width minus secondaryWidth, the second over the rest;
    // nothing when the first would get no width.
    static std::optional<SideBySideRects> RenderImageSideBySide(
        const QRectF& viewport, QSizeF firstSize, QSizeF secondSize, double secondaryWidth);

    // The control's own bounds when they have an area; else the fallback size (the main view's)
    // at the control's position; else the empty rectangle.
    static QRectF DetermineViewPort(QSizeF bounds, QPointF position, std::optional<QSizeF> fallbackSize);

    // The desired size for a source of `size` in an available size (infinite on an unbounded axis).
    static QSizeF measure(QSizeF available, QSizeF size);

    // The scale of the copy to draw a picture shown at `displayScale` (device pixels per image
    // pixel): 1 (the picture itself) at half size or more; otherwise the smallest step of 2^(-k/2)
    // that is still at least displayScale, so the copy is drawn between 71 % and 100 % of its size.
    static double copyScaleFor(double displayScale);

    // Where one tile of a picture drawn with `rects` goes. The tile is given in the pixels of a copy
    // of copySize made from a picture of sourceSize; the result's Source is in the tile's own pixels.
    // Nothing when the tile lies outside the drawn part.
    static std::optional<DrawRects> tileRects(const DrawRects& rects, QSizeF sourceSize, QSize copySize, QRect tile);

    // The picture cut into tiles of at most maxSide x maxSide pixels, row by row.
    static QList<QRect> tiles(QSize size, int maxSide);
};

} // namespace mervane::core
