/*
 * Works out rectangles and scales for drawing a picture. CalculateScaling is the base: RenderImage
 * uses it to place one image and measure uses it to report the wanted size. The DrawRects of a
 * picture can then be passed to tileRects, once for each rectangle from tiles, to draw a large
 * picture or its reduced copy piece by piece. Nothing is stored between calls.
 */
#include "core/Sizing/PicBoxGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace mervane::core {

QSizeF PicBoxGeometry::CalculateScaling(QSizeF destination, QSizeF source)
{
    // No positive double is smaller than this, so the test below catches exactly zero and prevents
    // a division by it.
    constexpr double smallest = std::numeric_limits<double>::denorm_min();
    double x = std::abs(source.width()) < smallest ? 0 : destination.width() / source.width();
    double y = std::abs(source.height()) < smallest ? 0 : destination.height() / source.height();
    constexpr double infinity = std::numeric_limits<double>::infinity();
    // An unbounded axis borrows the scale of the other one, which keeps the proportions: a 100 x
    // 50 source in infinity x 200 gets 4 on both axes.
    if (destination.width() == infinity)
        x = y;
    else if (destination.height() == infinity)
        y = x;
    return QSizeF(x, y);
}

PicBoxGeometry::DrawRects PicBoxGeometry::RenderImage(const QRectF& viewport, QSizeF size)
{
    const QSizeF scale = CalculateScaling(viewport.size(), size);
    const QSizeF scaled(size.width() * scale.width(), size.height() * scale.height());
    QRectF destination((viewport.width() - scaled.width()) * 0.5 + viewport.x(),
        (viewport.height() - scaled.height()) * 0.5 + viewport.y(), scaled.width(), scaled.height());
    destination = destination.intersected(viewport);
    DrawRects rects;
    rects.Destination = destination;
    // Goes back from the clipped destination to image pixels. An 800 x 600 image in a 400 x 300
    // viewport has scale 0.5, so the source is the full 800 x 600. A scale of 0 gives an empty
    // source instead of a division by zero.
    const double sourceWidth = scale.width() != 0 ? destination.width() / scale.width() : 0;
    const double sourceHeight = scale.height() != 0 ? destination.height() / scale.height() : 0;
    rects.Source
        = QRectF((size.width() - sourceWidth) * 0.5, (size.height() - sourceHeight) * 0.5, sourceWidth, sourceHeight);
    return rects;
}

std::optional<PicBoxGeometry::SideBySideRects> PicBoxGeometry::RenderImageSideBySide(
    const QRectF& viewport, QSizeF firstSize, QSizeF secondSize, double secondaryWidth)
{
    const double leftWidth = viewport.width() - secondaryWidth;
    // Written as a negated comparison so that NaN is refused as well. With a viewport 1000 wide
    // and secondaryWidth 400, the first image gets 600.
    if (!(leftWidth > 0))
        return std::nullopt;
    SideBySideRects rects;
    rects.First = { QRectF(QPointF(0, 0), firstSize), QRectF(0, 0, leftWidth, viewport.height()) };
    rects.Second = { QRectF(QPointF(0, 0), secondSize), QRectF(leftWidth, 0, secondaryWidth, viewport.height()) };
    return rects;
}

QRectF PicBoxGeometry::DetermineViewPort(QSizeF bounds, QPointF position, std::optional<QSizeF> fallbackSize)
{
    if (bounds.width() > 0 && bounds.height() > 0)
        return QRectF(QPointF(0, 0), bounds);
    if (fallbackSize)
        return QRectF(position, *fallbackSize);
    return {};
}

// A bounded axis is filled and an unbounded one follows in proportion: a 400 x 300 image in 200 x
// infinity measures 200 x 150.
QSizeF PicBoxGeometry::measure(QSizeF available, QSizeF size)
{
    const QSizeF scale = CalculateScaling(available, size);
    return QSizeF(size.width() * scale.width(), size.height() * scale.height());
}

double PicBoxGeometry::copyScaleFor(double displayScale)
{
    if (!(displayScale > 0) || displayScale >= 0.5)
        return 1.0;
    // For 0.3, -2 * log2(0.3) is about 3.47, so 3 steps and a copy scale of about 0.354. Rounding
    // the steps down keeps the copy at least as large as shown; the max() below covers rounding
    // errors in log2 and pow.
    const int steps = static_cast<int>(std::floor(-2.0 * std::log2(displayScale)));
    return std::max(std::pow(2.0, -steps / 2.0), displayScale);
}

std::optional<PicBoxGeometry::DrawRects> PicBoxGeometry::tileRects(
    const DrawRects& rects, QSizeF sourceSize, QSize copySize, QRect tile)
{
    if (sourceSize.isEmpty() || copySize.isEmpty() || rects.Source.isEmpty())
        return std::nullopt;
    // Copy pixels per source pixel, taken for each axis because the whole-number copy size may not
    // keep the exact proportions.
    const double kx = copySize.width() / sourceSize.width();
    const double ky = copySize.height() / sourceSize.height();
    // Example: a 1000 x 1000 source, a 500 x 500 copy and a tile at 256,0 of 244 x 256 cover 512,0
    // of 488 x 512 in the source. Drawn 250 wide from x 0, the tile lands at x 128 with width 122.
    const QRectF tileInSource(tile.x() / kx, tile.y() / ky, tile.width() / kx, tile.height() / ky);
    const QRectF part = tileInSource.intersected(rects.Source);
    if (part.isEmpty())
        return std::nullopt;
    const double dx = rects.Destination.width() / rects.Source.width();
    const double dy = rects.Destination.height() / rects.Source.height();
    DrawRects result;
    result.Destination = QRectF(rects.Destination.x() + (part.x() - rects.Source.x()) * dx,
        rects.Destination.y() + (part.y() - rects.Source.y()) * dy, part.width() * dx, part.height() * dy);
    result.Source = QRectF(
        (part.x() - tileInSource.x()) * kx, (part.y() - tileInSource.y()) * ky, part.width() * kx, part.height() * ky);
    return result;
}

QList<QRect> PicBoxGeometry::tiles(QSize size, int maxSide)
{
    QList<QRect> result;
    // A side of 0 would keep the loops below from ever advancing.
    if (size.isEmpty() || maxSide <= 0)
        return result;
    // The last column and row take what is left: 5000 x 3000 with maxSide 2048 gives three
    // columns, the last 904 wide, and two rows, the last 952 high.
    for (int y = 0; y < size.height(); y += maxSide)
        for (int x = 0; x < size.width(); x += maxSide)
            result.append(QRect(x, y, std::min(maxSide, size.width() - x), std::min(maxSide, size.height() - y)));
    return result;
}

} // namespace mervane::core
