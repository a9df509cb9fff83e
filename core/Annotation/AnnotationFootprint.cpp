#include "core/Annotation/AnnotationFootprint.h"

#include "core/Annotation/ImageAnnotationRenderer.h"

#include <QPolygonF>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace mervane::core {
namespace {

// Beyond half the stroke: the antialiased edge and the imaging library's approximations of curves.
constexpr double EdgeMargin = 2.0;
// The arrow head's outline (stroke width 1) and its mitred tip.
constexpr double HeadMargin = 4.0;
// The longest side of a piece, so that a long straight stroke still comes in several.
constexpr int MaxPieceLength = 512;
// The band heights tried.
constexpr int BandHeights[] = { 8, 12, 16, 24, 32, 48, 64, 96, 128, 192, 256 };

// The columns [from, to) of a band that a stroke can change.
struct Span
{
    double from;
    double to;
};

// A mark's stroke as the shapes it is made of: straight segments (a line, the sides of a rectangle,
// an arrow's shaft), the ring around an ellipse, a convex polygon (an arrow's head); each with the
// distance around it that the drawing reaches.
class Outline
{
public:
    void addSegment(QPointF a, QPointF b, double reach) { m_segments.push_back({ a, b, reach }); }
    void addRing(QPointF centre, double rx, double ry, double reach) { m_rings.push_back({ centre, rx, ry, reach }); }
    void addPolygon(const QPolygonF& corners, double margin) { m_polygons.push_back({ corners, margin }); }

    bool isFinite() const
    {
        const QRectF b = bounds();
        return std::isfinite(b.left()) && std::isfinite(b.top()) && std::isfinite(b.right())
            && std::isfinite(b.bottom());
    }

    QRectF bounds() const
    {
        QRectF all;
        const auto add = [&all](const QRectF& r) { all = all.isNull() ? r : all.united(r); };
        for (const Segment& s : m_segments)
            add(QRectF(s.a, s.b).normalized().adjusted(-s.reach, -s.reach, s.reach, s.reach));
        for (const Ring& r : m_rings) {
            const double grow = r.outerScale();
            add(QRectF(r.centre.x() - r.rx * grow - r.reach, r.centre.y() - r.ry * grow - r.reach,
                2 * (r.rx * grow + r.reach), 2 * (r.ry * grow + r.reach)));
        }
        for (const Polygon& p : m_polygons)
            add(p.corners.boundingRect().adjusted(-p.margin, -p.margin, p.margin, p.margin));
        return all;
    }

    // The columns that rows [top, bottom) may change, unsorted and possibly overlapping.
    void spans(double top, double bottom, std::vector<Span>& out) const
    {
        for (const Segment& s : m_segments) {
            double from = 0, to = 0;
            if (clippedColumns(s.a, s.b, top - s.reach, bottom + s.reach, from, to))
                out.push_back({ from - s.reach, to + s.reach });
        }
        for (const Ring& r : m_rings)
            r.spans(top, bottom, out);
        for (const Polygon& p : m_polygons) {
            double from = std::numeric_limits<double>::infinity(), to = -from;
            for (qsizetype i = 0; i < p.corners.size(); ++i) {
                double a = 0, b = 0;
                if (clippedColumns(
                        p.corners[i], p.corners[(i + 1) % p.corners.size()], top - p.margin, bottom + p.margin, a, b)) {
                    from = std::min(from, a);
                    to = std::max(to, b);
                }
            }
            if (from <= to)
                out.push_back({ from - p.margin, to + p.margin });
        }
    }

private:
    struct Segment
    {
        QPointF a, b;
        double reach;
    };
    // Every point within `reach` of a convex outline that holds a disc of radius m around its
    // centre lies inside the outline scaled by 1 + reach/m, and outside it scaled by 1 - reach/m.
    struct Ring
    {
        QPointF centre;
        double rx, ry, reach;

        double smallest() const { return std::max(std::min(rx, ry), 1e-9); }
        double outerScale() const { return 1 + reach / smallest(); }
        double innerScale() const { return 1 - reach / smallest(); }

        void spans(double top, double bottom, std::vector<Span>& out) const
        {
            const double cy = centre.y(), cx = centre.x();
            const double nearest = top <= cy && cy <= bottom ? 0 : std::min(std::abs(top - cy), std::abs(bottom - cy));
            const double farthest = std::max(std::abs(top - cy), std::abs(bottom - cy));
            const double outer = halfWidth(rx * outerScale(), ry * outerScale(), nearest);
            if (outer <= 0)
                return;
            const double inner = innerScale() > 0 ? halfWidth(rx * innerScale(), ry * innerScale(), farthest) : 0;
            if (inner <= 0) {
                out.push_back({ cx - outer, cx + outer });
                return;
            }
            out.push_back({ cx - outer, cx - inner });
            out.push_back({ cx + inner, cx + outer });
        }

        // Half the width of an ellipse at a distance from its centre's row; 0 beyond it.
        static double halfWidth(double a, double b, double distance)
        {
            b = std::max(b, 1e-9);
            return distance >= b ? 0 : a * std::sqrt(1 - (distance / b) * (distance / b));
        }
    };
    struct Polygon
    {
        QPolygonF corners;
        double margin;
    };

    // The columns of segment a-b between rows low and high; false when it does not reach them.
    static bool clippedColumns(QPointF a, QPointF b, double low, double high, double& from, double& to)
    {
        if (std::max(a.y(), b.y()) < low || std::min(a.y(), b.y()) > high)
            return false;
        double t0 = 0, t1 = 1;
        if (a.y() != b.y()) {
            t0 = std::clamp((low - a.y()) / (b.y() - a.y()), 0.0, 1.0);
            t1 = std::clamp((high - a.y()) / (b.y() - a.y()), 0.0, 1.0);
        }
        const double x0 = a.x() + (b.x() - a.x()) * t0;
        const double x1 = a.x() + (b.x() - a.x()) * t1;
        from = std::min(x0, x1);
        to = std::max(x0, x1);
        return true;
    }

    std::vector<Segment> m_segments;
    std::vector<Ring> m_rings;
    std::vector<Polygon> m_polygons;
};

// What the imaging library spends on a piece, in microseconds: a part for the path, whatever the
// piece, and a part for each of its pixels.
struct DrawCost
{
    double perPiece;
    double perPixel;
};

// The pieces of an outline in bands of a height: each band's spans, cut to the picture and merged,
// and pieces of equal columns in neighbouring bands joined.
QList<QRect> piecesInBands(const Outline& outline, QSize picture, int height)
{
    QList<QRect> pieces;
    const QRectF bounds = outline.bounds().intersected(QRectF(0, 0, picture.width(), picture.height()));
    if (bounds.isEmpty())
        return pieces;
    const int first = std::max(0, int(std::floor(bounds.top())));
    const int end = std::min(picture.height(), int(std::ceil(bounds.bottom())));
    std::vector<Span> spans;
    // The pieces of the band above, which a piece of the same columns continues.
    QList<qsizetype> above;
    for (int top = first; top < end; top += height) {
        const int bottom = std::min(end, top + height);
        spans.clear();
        outline.spans(top, bottom, spans);
        std::vector<std::pair<int, int>> columns;
        for (const Span& s : spans) {
            const int from = std::max(0, int(std::floor(std::max(s.from, -1e9))));
            const int to = std::min(picture.width(), int(std::ceil(std::min(s.to, 1e9))));
            if (from < to)
                columns.emplace_back(from, to);
        }
        std::sort(columns.begin(), columns.end());
        QList<qsizetype> here;
        for (std::size_t i = 0; i < columns.size();) {
            int from = columns[i].first, to = columns[i].second;
            for (++i; i < columns.size() && columns[i].first <= to; ++i)
                to = std::max(to, columns[i].second);
            for (int left = from; left < to; left += MaxPieceLength) {
                const QRect piece(left, top, std::min(MaxPieceLength, to - left), bottom - top);
                const auto continued = std::find_if(above.begin(), above.end(), [&](qsizetype j) {
                    const QRect& p = pieces[j];
                    return p.left() == piece.left() && p.width() == piece.width()
                        && p.height() + piece.height() <= MaxPieceLength;
                });
                if (continued != above.end()) {
                    pieces[*continued].setBottom(piece.bottom());
                    here.append(*continued);
                } else {
                    here.append(pieces.size());
                    pieces.append(piece);
                }
            }
        }
        above = here;
    }
    return pieces;
}

QList<QRect> cheapestPieces(const Outline& outline, QSize picture, DrawCost cost)
{
    if (!outline.isFinite())
        return {};
    QList<QRect> best;
    double bestCost = std::numeric_limits<double>::infinity();
    for (const int height : BandHeights) {
        QList<QRect> pieces = piecesInBands(outline, picture, height);
        double total = 0;
        for (const QRect& p : pieces)
            total += cost.perPiece + cost.perPixel * double(p.width()) * double(p.height());
        if (total < bestCost) {
            bestCost = total;
            best = std::move(pieces);
        }
    }
    return best;
}

// The imaging library's cost of a pixel, and of a path of a few points; a stroke wider than 2 is a
// second pass over the pixels, with a polygon traced around the path.
constexpr double PixelMicroseconds = 0.045;
constexpr double DrawMicroseconds = 50;
constexpr double PointMicroseconds = 0.5;
constexpr double StrokePointMicroseconds = 1.0;

DrawCost strokeCost(double strokeWidth, double points, int draws = 1)
{
    const bool traced = std::max(1.0, strokeWidth) > 2;
    return { draws * DrawMicroseconds + points * (PointMicroseconds + (traced ? StrokePointMicroseconds : 0)),
        PixelMicroseconds * (traced ? 2 : 1) };
}

// The brush's mask reaches the radius and the antialiased edge beyond the stroke's points and
// segments, and its reduction three pixels further.
constexpr double BrushMaskMargin = 6.0;
// About the side of a tile of a brush stroke or a blurred region.
constexpr int BrushTileSize = 128;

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

QList<QRect> AnnotationFootprint::brushTiles(const ImageAnnotation& a, QSize picture)
{
    const QRect region = brushRegion(a, picture);
    const int g = std::max(2, a.MosaicBlockSize);
    // Pixel blocks stay apart only when all of them are whole.
    const bool blocks = a.MosaicStyle != MosaicStyle::SolidColor && a.MosaicStyle != MosaicStyle::Blur;
    if (blocks && (region.width() % g != 0 || region.height() % g != 0))
        return { region };
    const std::vector<AnnotationPoint>& points = *a.Points;
    const double reach = std::max(1.0, a.StrokeWidth / 2.0) + BrushMaskMargin;
    Outline stroke;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const QPointF to(points[i].X, points[i].Y);
        stroke.addSegment(i == 0 ? to : QPointF(points[i - 1].X, points[i - 1].Y), to, reach);
    }
    if (!stroke.isFinite())
        return { region };
    const int side = blocks ? g * std::max(1, BrushTileSize / g) : BrushTileSize;
    QList<QRect> tiles;
    std::vector<Span> spans;
    for (int top = region.top(); top <= region.bottom(); top += side) {
        const int height = std::min(side, region.bottom() + 1 - top);
        spans.clear();
        stroke.spans(top, top + height, spans);
        for (int left = region.left(); left <= region.right(); left += side) {
            const int width = std::min(side, region.right() + 1 - left);
            const bool touched = std::any_of(
                spans.begin(), spans.end(), [&](const Span& s) { return s.from < left + width && s.to > left; });
            if (touched)
                tiles.append(QRect(left, top, width, height));
        }
    }
    return tiles;
}

int AnnotationFootprint::effectReach(const ImageAnnotation& a)
{
    if (a.Tool != AnnotationTool::Mosaic || a.MosaicStyle != MosaicStyle::Blur)
        return 0;
    // The imaging library's Gaussian kernel for a radius of 0 ends where its weights fall below one
    // level of 65535, within 4.8 sigma.
    const double sigma = std::max(1.0, std::max(2, a.MosaicBlockSize) / 3.0);
    return int(std::ceil(5 * sigma)) + 2;
}

QRect AnnotationFootprint::effectRegion(const ImageAnnotation& a, QSize picture)
{
    return a.hasPoints() ? brushRegion(a, picture) : box(a, picture);
}

QList<QRect> AnnotationFootprint::of(const ImageAnnotation& a, QSize picture)
{
    if (picture.isEmpty())
        return {};
    const double width = std::max(1.0, a.StrokeWidth);
    const double reach = width / 2 + EdgeMargin;
    Outline outline;
    switch (a.Tool) {
    case AnnotationTool::Mosaic: {
        if (a.hasPoints())
            return brushTiles(a, picture);
        // A blurred region in tiles, each blurred from the region as it was (effectReach); the other
        // effects in one piece.
        const QRect region = box(a, picture);
        if (a.MosaicStyle != MosaicStyle::Blur)
            return { region };
        // Each tile blurs a window this much wider on every side: tiles of six times that leave the
        // windows less than twice the region.
        const int side = std::max(BrushTileSize, 6 * effectReach(a));
        QList<QRect> tiles;
        for (int top = region.top(); top <= region.bottom(); top += side) {
            for (int left = region.left(); left <= region.right(); left += side)
                tiles.append(QRect(left, top, side, side).intersected(region));
        }
        return tiles;
    }
    case AnnotationTool::Rectangle: {
        const QRectF r(box(a, picture));
        const QPointF corners[] = { r.topLeft(), QPointF(r.left() + r.width(), r.top()),
            QPointF(r.left() + r.width(), r.top() + r.height()), QPointF(r.left(), r.top() + r.height()) };
        for (int i = 0; i < 4; ++i)
            outline.addSegment(corners[i], corners[(i + 1) % 4], reach);
        return cheapestPieces(outline, picture, strokeCost(width, 5));
    }
    case AnnotationTool::Ellipse: {
        const QRectF r(box(a, picture));
        const double rx = r.width() / 2, ry = r.height() / 2;
        outline.addRing(r.center(), rx, ry, reach);
        // The imaging library traces an ellipse with about one point for each pixel of its larger
        // radius and turn.
        const double points = std::max(16.0, 2 * std::numbers::pi * std::max(rx, ry));
        return cheapestPieces(outline, picture, strokeCost(width, points));
    }
    case AnnotationTool::Line:
        outline.addSegment(QPointF(a.X1, a.Y1), QPointF(a.X2, a.Y2), reach);
        return cheapestPieces(outline, picture, strokeCost(width, 2));
    case AnnotationTool::Arrow:
        outline.addSegment(QPointF(a.X1, a.Y1), QPointF(a.X2, a.Y2), reach);
        outline.addPolygon(ImageAnnotationRenderer::arrowHead(a), HeadMargin);
        return cheapestPieces(outline, picture, strokeCost(width, 5, 2));
    case AnnotationTool::Select:
    case AnnotationTool::Text:
    default:
        return {};
    }
}

} // namespace mervane::core
