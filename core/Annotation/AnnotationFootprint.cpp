#include "core/Annotation/AnnotationFootprint.h"

#include "core/Annotation/ImageAnnotationRenderer.h"

#include <QLineF>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <functional>

namespace mervane::core {
namespace {

// Beyond half the stroke: the antialiased edge and the imaging library's approximations of curves.
constexpr double EdgeMargin = 2.0;
// The arrow head's outline (stroke width 1) and its mitred tip.
constexpr double HeadMargin = 4.0;

// The grid tiles inside `bounds` (and the picture) that `wanted` keeps.
QList<QRect> tilesWhere(const QRectF& bounds, QSize picture, const std::function<bool(const QRectF&)>& wanted)
{
    QList<QRect> tiles;
    const QRectF inside = bounds.intersected(QRectF(0, 0, picture.width(), picture.height()));
    if (inside.isEmpty())
        return tiles;
    const int t = AnnotationFootprint::TileSize;
    const int firstColumn = int(std::floor(inside.left())) / t;
    const int lastColumn = (int(std::ceil(inside.right())) - 1) / t;
    const int firstRow = int(std::floor(inside.top())) / t;
    const int lastRow = (int(std::ceil(inside.bottom())) - 1) / t;
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const QRect tile = QRect(column * t, row * t, t, t).intersected(QRect(QPoint(0, 0), picture));
            if (!tile.isEmpty() && wanted(QRectF(tile)))
                tiles.append(tile);
        }
    }
    return tiles;
}

// Whether the segment a-b passes through the rectangle (Liang-Barsky clipping).
bool crosses(QPointF a, QPointF b, const QRectF& r)
{
    double t0 = 0, t1 = 1;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double p[] = { -dx, dx, -dy, dy };
    const double q[] = { a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y() };
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    return true;
}

QList<QRect> lineTiles(QPointF a, QPointF b, double reach, QSize picture)
{
    if (!std::isfinite(a.x()) || !std::isfinite(a.y()) || !std::isfinite(b.x()) || !std::isfinite(b.y()))
        return {};
    const QRectF bounds = QRectF(a, b).normalized().adjusted(-reach, -reach, reach, reach);
    return tilesWhere(bounds, picture,
        [&](const QRectF& tile) { return crosses(a, b, tile.adjusted(-reach, -reach, reach, reach)); });
}

// (x/rx)^2 + (y/ry)^2 relative to the centre; radii of 0 count as a hair.
double ellipseValue(double x, double y, double rx, double ry)
{
    rx = std::max(rx, 1e-9);
    ry = std::max(ry, 1e-9);
    return (x / rx) * (x / rx) + (y / ry) * (y / ry);
}

QList<QRect> ellipseTiles(const QRect& box, double reach, QSize picture)
{
    const QPointF c((box.left() + box.left() + box.width()) / 2.0, (box.top() + box.top() + box.height()) / 2.0);
    const double rx = box.width() / 2.0, ry = box.height() / 2.0;
    // Every point within `reach` of a convex outline that holds a disc of radius m around its centre
    // lies inside the outline scaled by 1 + reach/m, and outside it scaled by 1 - reach/m.
    const double m = std::max(std::min(rx, ry), 1e-9);
    const double grow = 1 + reach / m;
    const double shrink = 1 - reach / m;
    const QRectF bounds = QRectF(box).adjusted(-reach, -reach, reach, reach);
    return tilesWhere(bounds, picture, [&](const QRectF& tile) {
        const double nearX = std::clamp(c.x(), tile.left(), tile.right()) - c.x();
        const double nearY = std::clamp(c.y(), tile.top(), tile.bottom()) - c.y();
        if (ellipseValue(nearX, nearY, rx * grow, ry * grow) > 1)
            return false;
        const double farX = std::max(std::abs(tile.left() - c.x()), std::abs(tile.right() - c.x()));
        const double farY = std::max(std::abs(tile.top() - c.y()), std::abs(tile.bottom() - c.y()));
        return shrink <= 0 || ellipseValue(farX, farY, rx * shrink, ry * shrink) > 1;
    });
}

QList<QRect> rectangleTiles(const QRect& box, double reach, QSize picture)
{
    const QRectF edges(box);
    const QRectF outer = edges.adjusted(-reach, -reach, reach, reach);
    const QRectF inner = edges.adjusted(reach, reach, -reach, -reach);
    return tilesWhere(outer, picture, [&](const QRectF& tile) { return !(inner.isValid() && inner.contains(tile)); });
}

} // namespace

QRect AnnotationFootprint::box(const ImageAnnotation& a, QSize picture)
{
    const int left = ImageAnnotationRenderer::roundToEven(std::min(a.X1, a.X2));
    const int top = ImageAnnotationRenderer::roundToEven(std::min(a.Y1, a.Y2));
    const int right = ImageAnnotationRenderer::roundToEven(std::max(a.X1, a.X2));
    const int bottom = ImageAnnotationRenderer::roundToEven(std::max(a.Y1, a.Y2));
    const int x0 = std::clamp(left, 0, std::max(0, picture.width() - 1));
    const int y0 = std::clamp(top, 0, std::max(0, picture.height() - 1));
    const int x1 = std::clamp(right, x0 + 1, std::max(x0 + 1, picture.width()));
    const int y1 = std::clamp(bottom, y0 + 1, std::max(y0 + 1, picture.height()));
    return QRect(x0, y0, x1 - x0, y1 - y0);
}

QRect AnnotationFootprint::brushRegion(const ImageAnnotation& a, QSize picture)
{
    const std::vector<AnnotationPoint>& points = *a.Points;
    const double radius = std::max(1.0, a.StrokeWidth / 2.0);
    const int g = std::max(2, a.MosaicBlockSize);
    const double margin = a.MosaicStyle == MosaicStyle::Blur ? g : std::max(2, g / 2);
    double minX = points.front().X, minY = points.front().Y, maxX = minX, maxY = minY;
    for (const AnnotationPoint& p : points) {
        minX = std::min(minX, p.X);
        minY = std::min(minY, p.Y);
        maxX = std::max(maxX, p.X);
        maxY = std::max(maxY, p.Y);
    }
    const double ax = minX - radius - margin, ay = minY - radius - margin;
    const double bx = maxX + radius + margin, by = maxY + radius + margin;
    const int width = picture.width(), height = picture.height();
    const auto saturate = &ImageAnnotationRenderer::saturate;
    int left, top, right, bottom;
    if (a.MosaicStyle == MosaicStyle::Pixelate) {
        // On a grid of g pixels from the picture's origin, so that strokes of one block size line up.
        left = std::clamp(saturate(g * std::floor(ax / g)), 0, width - 1);
        top = std::clamp(saturate(g * std::floor(ay / g)), 0, height - 1);
        right = std::clamp(saturate(g * std::ceil(bx / g)), left + 1, width);
        bottom = std::clamp(saturate(g * std::ceil(by / g)), top + 1, height);
    } else {
        left = std::clamp(saturate(std::floor(ax)), 0, width - 1);
        top = std::clamp(saturate(std::floor(ay)), 0, height - 1);
        right = std::clamp(saturate(std::ceil(bx)), left + 1, width);
        bottom = std::clamp(saturate(std::ceil(by)), top + 1, height);
    }
    return QRect(left, top, right - left, bottom - top);
}

QList<QRect> AnnotationFootprint::of(const ImageAnnotation& a, QSize picture)
{
    if (picture.isEmpty())
        return {};
    const double reach = std::max(1.0, a.StrokeWidth) / 2 + EdgeMargin;
    switch (a.Tool) {
    case AnnotationTool::Mosaic:
        return { a.hasPoints() ? brushRegion(a, picture) : box(a, picture) };
    case AnnotationTool::Rectangle:
        return rectangleTiles(box(a, picture), reach, picture);
    case AnnotationTool::Ellipse:
        return ellipseTiles(box(a, picture), reach, picture);
    case AnnotationTool::Line:
        return lineTiles(QPointF(a.X1, a.Y1), QPointF(a.X2, a.Y2), reach, picture);
    case AnnotationTool::Arrow: {
        QList<QRect> tiles = lineTiles(QPointF(a.X1, a.Y1), QPointF(a.X2, a.Y2), reach, picture);
        const QPolygonF head = ImageAnnotationRenderer::arrowHead(a);
        const QRectF headBounds = head.boundingRect().adjusted(-HeadMargin, -HeadMargin, HeadMargin, HeadMargin);
        for (const QRect& tile : tilesWhere(headBounds, picture, [](const QRectF&) { return true; })) {
            if (!tiles.contains(tile))
                tiles.append(tile);
        }
        return tiles;
    }
    case AnnotationTool::Select:
    case AnnotationTool::Text:
    default:
        return {};
    }
}

} // namespace mervane::core
