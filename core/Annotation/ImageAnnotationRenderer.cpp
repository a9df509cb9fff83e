/*
 * Draws annotations with the imaging library, on a whole picture or on a piece of one. Render and
 * the QImage Apply hand their pixels to AnnotationBurnIn::burn, while the Magick overloads end in
 * one Apply that works out the box from the whole picture's size and switches on the tool.
 * Outlines, lines and texts go through PieceDrawing, which shifts picture coordinates onto the
 * piece. Mosaics change pixels and composite the result back, a brush stroke through a soft mask.
 * A blur on a partial piece has to read its surroundings from MosaicSource, since the piece lacks
 * them.
 */
#include "core/Annotation/ImageAnnotationRenderer.h"

#include "core/Annotation/AnnotationBurnIn.h"
#include "core/Annotation/AnnotationColor.h"
#include "core/Annotation/AnnotationFont.h"
#include "core/Annotation/AnnotationFootprint.h"
#include "core/Imaging/MagickSetup.h"

#include <Magick++.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <list>
#include <numbers>
#include <stdexcept>

namespace mervane::core {
namespace {

// The head's half angle: π/7.
constexpr double arrowHalfAngle = std::numbers::pi / 7.0;

// The aspect flag makes resize and scale hit both sides exactly; without it the library keeps the
// proportions and one side could come out smaller. Sides below 1 are raised to 1.
Magick::Geometry exactly(int width, int height)
{
    Magick::Geometry geometry(std::size_t(std::max(1, width)), std::size_t(std::max(1, height)));
    geometry.aspect(true);
    return geometry;
}

// A colour text as the imaging library reads it (alpha last), checked first: a text it cannot read
// is an error, never a fallback colour.
Magick::Color readableColour(const std::string& name, const QString& shown)
{
    MagickCore::PixelPacket pixel {};
    MagickCore::ExceptionInfo* exception = MagickCore::AcquireExceptionInfo();
    // An empty name is refused before the library is asked. The pixel it fills in is not used;
    // only the verdict counts.
    const bool readable = !name.empty()
        && MagickCore::QueryColorCompliance(name.c_str(), MagickCore::AllCompliance, &pixel, exception)
            == MagickCore::MagickTrue;
    // Released before the throw below, so the failing path does not leak it.
    MagickCore::DestroyExceptionInfo(exception);
    if (!readable)
        throw std::runtime_error("The colour \"" + shown.toStdString() + "\" cannot be read.");
    return Magick::Color(name);
}

// A canvas of one colour text in the imaging library's own form (never a file: the text is checked
// first).
Magick::Image colourCanvas(int width, int height, const QString& colourText)
{
    const Magick::Color colour = readableColour(colourText.toStdString(), colourText);
    Magick::Image canvas(exactly(width, height), colour);
    canvas.backgroundColor(colour);
    return canvas;
}

// Draws on a piece whose top-left corner lies at `origin` of the picture: every primitive is given in
// picture pixels and shifted onto the piece.
class PieceDrawing
{
public:
    // Keeps a reference to the piece, so the piece must outlive this object.
    PieceDrawing(Magick::Image& piece, QPoint origin)
        : m_piece(piece)
        , m_origin(origin)
    { }

    void operator()(std::list<Magick::Drawable> drawables) const
    {
        // The shift must come first in the list, because a translation affects only the primitives
        // after it. With an origin of (256, 0), a point at x = 300 lands at x = 44 of the piece.
        // The list is taken by value, so the caller's own stays unchanged.
        if (!m_origin.isNull())
            drawables.push_front(Magick::DrawableTranslation(-m_origin.x(), -m_origin.y()));
        m_piece.draw(drawables);
    }

private:
    Magick::Image& m_piece;
    QPoint m_origin;
};

// Works from the record's raw end points instead of the box, so the direction of the line and its
// fractions are kept.
void drawLine(const PieceDrawing& draw, const ImageAnnotation& a, const Magick::Color& colour, double width, bool head)
{
    draw({ Magick::DrawableFillColor(colour), Magick::DrawableStrokeColor(colour), Magick::DrawableStrokeWidth(width),
        Magick::DrawableLine(a.X1, a.Y1, a.X2, a.Y2) });
    if (!head)
        return;
    Magick::CoordinateList corners;
    for (const QPointF& corner : ImageAnnotationRenderer::arrowHead(a))
        corners.emplace_back(corner.x(), corner.y());
    // The head is a draw of its own: it has to set both colours again, and it sets no stroke
    // width, so a thick line does not fatten the head's outline.
    draw({ Magick::DrawableFillColor(colour), Magick::DrawableStrokeColor(colour), Magick::DrawablePolygon(corners) });
}

// The text's size and font as the imaging library draws it.
std::list<Magick::Drawable> textStyle(const ImageAnnotation& a)
{
    // The drawn size is never below 8, and NaN also gives 8 because std::max keeps its first
    // argument. textBounds uses the same limit and font, and the two must stay in step for the
    // measured box to fit the drawing.
    std::list<Magick::Drawable> style { Magick::DrawablePointSize(std::max(8.0, a.FontSize)) };
    const QString font = AnnotationFont::filePath();
    if (!font.isEmpty())
        style.push_back(Magick::DrawableFont(font.toStdString()));
    return style;
}

// A null, empty or whitespace-only text counts as blank: it draws nothing, not even its background
// box, and has empty bounds.
bool isBlank(const QString& text)
{
    return text.trimmed().isEmpty();
}

// A brush stroke on a piece whose top-left corner lies at `origin` of a picture of size `picture`.
void mosaicBrush(
    Magick::Image& piece, const ImageAnnotation& a, QPoint origin, QSize picture, const MosaicSource* source);

// The pixels of `window` (inside the source's rect) as an imaging-library picture.
Magick::Image windowOf(const MosaicSource& source, const QRect& window)
{
    // The copy has tightly packed rows, as the image constructor below expects, while the source's
    // rows may be padded up to its stride. For a source at (100, 50) and a window at (110, 52),
    // the first byte lies 2 strides and 40 bytes in.
    const std::size_t row = std::size_t(window.width()) * 4;
    std::vector<uchar> bytes(row * std::size_t(window.height()));
    const uchar* first = source.pixels + qsizetype(window.top() - source.rect.top()) * source.stride
        + qsizetype(window.left() - source.rect.left()) * 4;
    for (int y = 0; y < window.height(); ++y)
        std::memcpy(bytes.data() + row * std::size_t(y), first + qsizetype(y) * source.stride, row);
    Magick::Image image(
        std::size_t(window.width()), std::size_t(window.height()), "BGRA", Magick::CharPixel, bytes.data());
    // Quiet keeps library warnings from being thrown as exceptions.
    image.quiet(true);
    // With the alpha channel off, the fourth byte of an opaque source is not read as transparency.
    if (source.opaque)
        image.matte(false);
    return image;
}

// The mosaic effect of `part` of the region, as a picture of its size: made from the piece's own
// pixels, or for a blur on a piece that lacks some of the region, from the source around the part
// as far as the blur looks.
Magick::Image effectOf(
    const Magick::Image& piece, QPoint origin, const QRect& part, const ImageAnnotation& a, const MosaicSource* source)
{
    // A reach of 0 means the effect needs nothing outside the part, so the piece's own pixels are
    // enough.
    const int reach = AnnotationFootprint::effectReach(a);
    if (reach == 0 || source == nullptr) {
        Magick::Image cut(piece);
        cut.crop(Magick::Geometry(
            std::size_t(part.width()), std::size_t(part.height()), part.left() - origin.x(), part.top() - origin.y()));
        // A crop leaves the old canvas size and offset on the image; they are cleared so that the
        // cut stands as a picture of its own.
        cut.page(Magick::Geometry(0, 0, 0, 0));
        ImageAnnotationRenderer::ApplyMosaicEffect(
            cut, a.MosaicBlockSize, a.MosaicStyle, a.MosaicColor, a.MosaicColorStrength);
        return cut;
    }
    // The part is widened by the reach so that its edge pixels blur with their real neighbours;
    // otherwise seams would show between tiles. The window stops at the source's rect. With a part
    // starting at x = 256 and a reach of 10, it starts at 246, and the crop below then drops the
    // first 10 columns.
    const QRect window = part.adjusted(-reach, -reach, reach, reach).intersected(source->rect);
    Magick::Image cut = windowOf(*source, window);
    ImageAnnotationRenderer::ApplyMosaicEffect(
        cut, a.MosaicBlockSize, a.MosaicStyle, a.MosaicColor, a.MosaicColorStrength);
    if (window != part) {
        cut.crop(Magick::Geometry(std::size_t(part.width()), std::size_t(part.height()), part.left() - window.left(),
            part.top() - window.top()));
        cut.page(Magick::Geometry(0, 0, 0, 0));
    }
    return cut;
}

} // namespace

std::int32_t ImageAnnotationRenderer::saturate(double value)
{
    // NaN fails every comparison below and would reach the cast, whose result is undefined for it,
    // so it is caught first.
    if (std::isnan(value))
        return 0;
    if (value >= double(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (value <= double(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    // The cast drops the fraction: 2.9 gives 2 and -2.9 gives -2.
    return std::int32_t(value);
}

std::int32_t ImageAnnotationRenderer::roundToEven(double value)
{
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    return saturate(std::nearbyint(value));
}

Magick::Color ImageAnnotationRenderer::ToMagickColor(const QString& text)
{
    // A null text gets its own message, as there is nothing to quote in the other one.
    if (text.isNull())
        throw std::runtime_error("An annotation has no colour.");
    return readableColour(AnnotationColor::magickColorText(text).toStdString(), text);
}

QPolygonF ImageAnnotationRenderer::arrowHead(const ImageAnnotation& a)
{
    const double width = std::max(1.0, a.StrokeWidth);
    const double theta = std::atan2(a.Y2 - a.Y1, a.X2 - a.X1);
    // The head is four line widths long but at least 10 pixels. A width of 5 gives 20, so an arrow
    // from (0, 0) to (100, 0) has its back corners near (82, 8.7) and (82, -8.7). When both ends
    // coincide, atan2 gives 0 and the head points right.
    const double length = std::max(10.0, 4.0 * width);
    return QPolygonF { QPointF(a.X2, a.Y2),
        QPointF(a.X2 - std::cos(theta - arrowHalfAngle) * length, a.Y2 - std::sin(theta - arrowHalfAngle) * length),
        QPointF(a.X2 - std::cos(theta + arrowHalfAngle) * length, a.Y2 - std::sin(theta + arrowHalfAngle) * length) };
}

QRect ImageAnnotationRenderer::textBounds(const ImageAnnotation& a, QSize picture)
{
    if (isBlank(a.Text) || picture.isEmpty())
        return {};
    // The library must be set up before the first image is made here.
    ensureMagickInitialized();
    const QRect box = AnnotationFootprint::box(a, picture);
    const double size = std::max(8.0, a.FontSize);
    // The one-pixel image only carries the font settings for the metrics; nothing is drawn on it.
    Magick::Image measure(Magick::Geometry(1, 1), Magick::Color("white"));
    measure.fontPointsize(size);
    const QString font = AnnotationFont::filePath();
    if (!font.isEmpty())
        measure.font(font.toStdString());
    Magick::TypeMetric metrics;
    measure.fontTypeMetricsMultiline(std::string(a.Text.toUtf8().constData()), &metrics);
    // The same baseline rule as the text case of Apply; change both together. It uses the raw
    // FontSize, not the size limited to 8. With a box top of 100 and a FontSize of 20 the baseline
    // is 120, the margin 24, and the top 76 when the ascent is at most 20.
    const double baseline = std::max(box.top() + 1.0, box.top() + a.FontSize);
    // A margin of the size on every side covers what the metrics leave out (overhangs, the box).
    const double margin = size + 4;
    const double top = baseline - std::max(metrics.ascent(), size) - margin;
    const double bottom = baseline + std::max(metrics.textHeight(), size) + margin;
    const double left = box.left() - margin;
    const double right = box.left() + metrics.textWidth() + margin;
    // Limited before the conversion, because casting a double outside the int range is undefined.
    const auto edge = [](double v) { return std::clamp(v, -1e9, 1e9); };
    return QRect(QPoint(int(std::floor(edge(left))), int(std::floor(edge(top)))),
        QPoint(int(std::ceil(edge(right))), int(std::ceil(edge(bottom)))));
}

AnnotatedPicture ImageAnnotationRenderer::Render(
    const QString& sourcePath, const std::vector<ImageAnnotation>& annotations, std::stop_token token)
{
    AnnotatedPicture picture = AnnotatedPicture::read(sourcePath, token);
    AnnotationBurnIn::burn(picture.Pixels, annotations, token);
    // Comes after the burn, so it works on the picture with its marks. A stop request no longer
    // matters from here on, as the token goes only to the read and the burn.
    picture.keepUntouchedSamples();
    picture.BlackAndWhiteMarks = AnnotatedPicture::inBlackAndWhite(annotations);
    return picture;
}

void ImageAnnotationRenderer::Apply(QImage& picture, const ImageAnnotation& a)
{
    AnnotationBurnIn::burn(picture, { a });
}

void ImageAnnotationRenderer::Apply(Magick::Image& image, const ImageAnnotation& a)
{
    Apply(image, a, QPoint(0, 0), QSize(int(image.columns()), int(image.rows())));
}

void ImageAnnotationRenderer::Apply(
    Magick::Image& piece, const ImageAnnotation& a, QPoint origin, QSize picture, const MosaicSource* source)
{
    if (picture.width() < 1 || picture.height() < 1)
        return;
    // The box comes from the whole picture's size, not the piece's, so that every tile of one
    // annotation agrees on it.
    const QRect box = AnnotationFootprint::box(a, picture);
    const int x0 = box.left(), y0 = box.top();
    // These are one past the box's last column and row: a box 10 wide at x = 5 gives x1 = 15,
    // where QRect::right() would give 14.
    const int x1 = x0 + box.width(), y1 = y0 + box.height();
    // Read before the tool is looked at, so a missing or unreadable stroke colour throws even for
    // a mosaic or a blank text, which do not use it.
    const Magick::Color colour = ToMagickColor(a.StrokeColor);
    const double strokeWidth = std::max(1.0, a.StrokeWidth);
    const Magick::Color clear("#00000000");
    const PieceDrawing draw(piece, origin);

    switch (a.Tool) {
    case AnnotationTool::Mosaic: {
        if (a.hasPoints()) {
            mosaicBrush(piece, a, origin, picture, source);
            break;
        }
        const QRect onPiece(origin, QSize(int(piece.columns()), int(piece.rows())));
        // With the whole region on the piece, the effect can be made in place and no source is
        // needed.
        if (onPiece.contains(box)) {
            ApplyMosaic(piece, x0 - origin.x(), y0 - origin.y(), x1 - x0, y1 - y0, a.MosaicBlockSize, a.MosaicStyle,
                a.MosaicColor, a.MosaicColorStrength);
            break;
        }
        // A tile of a blurred region.
        const QRect part = box.intersected(onPiece);
        if (!part.isEmpty())
            piece.composite(effectOf(piece, origin, part, a, source), part.left() - origin.x(), part.top() - origin.y(),
                Magick::OverCompositeOp);
        break;
    }
    case AnnotationTool::Text: {
        if (isBlank(a.Text))
            break;
        // Settings act on the primitives after them, so colours, size and font must all stand
        // before the text itself.
        std::list<Magick::Drawable> text { Magick::DrawableFillColor(colour),
            Magick::DrawableTextUnderColor(ToMagickColor(a.TextBackgroundColor)) };
        text.splice(text.end(), textStyle(a));
        // The y given here is the baseline, not the top of the glyphs, hence the box top plus the
        // font size. It stays at least one pixel below the top even for a size of 0.
        text.push_back(Magick::DrawableText(
            x0, std::max(y0 + 1.0, y0 + a.FontSize), std::string(a.Text.toUtf8().constData()), "UTF-8"));
        draw(text);
        break;
    }
    case AnnotationTool::Rectangle:
        draw({ Magick::DrawableFillColor(clear), Magick::DrawableStrokeColor(colour),
            Magick::DrawableStrokeWidth(strokeWidth), Magick::DrawableRectangle(x0, y0, x1, y1) });
        break;
    case AnnotationTool::Ellipse:
        // Halves are kept as doubles, so a box 5 wide at x = 0 gets its centre and its radius at
        // 2.5 and the ellipse touches both sides.
        draw({ Magick::DrawableFillColor(clear), Magick::DrawableStrokeColor(colour),
            Magick::DrawableStrokeWidth(strokeWidth),
            Magick::DrawableEllipse((x0 + x1) / 2.0, (y0 + y1) / 2.0, (x1 - x0) / 2.0, (y1 - y0) / 2.0, 0, 360) });
        break;
    case AnnotationTool::Line:
        drawLine(draw, a, colour, strokeWidth, false);
        break;
    case AnnotationTool::Arrow:
        drawLine(draw, a, colour, strokeWidth, true);
        break;
    case AnnotationTool::Select:
    default:
        break;
    }
}

void ImageAnnotationRenderer::ApplyMosaic(Magick::Image& image, int x, int y, int width, int height, int blockSize,
    MosaicStyle style, const QString& colour, int strength)
{
    // A plain colour needs no pixels from the region, so it is laid straight on the image without
    // a copy.
    if (style == MosaicStyle::SolidColor) {
        ApplyColorOverlay(image, colour, strength, width, height, x, y);
        return;
    }
    Magick::Image region(image);
    // The effect sees only this cut, so pixels outside the region do not bleed into a blur.
    region.crop(Magick::Geometry(std::size_t(width), std::size_t(height), x, y));
    region.page(Magick::Geometry(0, 0, 0, 0));
    ApplyMosaicEffect(region, blockSize, style, colour, strength);
    image.composite(region, x, y, Magick::OverCompositeOp);
}

void ImageAnnotationRenderer::ApplyMosaicEffect(
    Magick::Image& region, int blockSize, MosaicStyle style, const QString& colour, int strength)
{
    const int width = int(region.columns());
    const int height = int(region.rows());
    // A block size below 2 would leave the pixels unchanged, so 2 is the least.
    const int g = std::max(2, blockSize);
    switch (style) {
    case MosaicStyle::Blur:
        // A radius of 0 lets the library choose one to suit the sigma. A block size of 16 gives a
        // sigma of about 5.3; small blocks stop at 1.
        region.blur(0, std::max(1.0, g / 3.0));
        break;
    case MosaicStyle::SolidColor:
        ApplyColorOverlay(region, colour, std::max(1, strength), width, height, 0, 0);
        // Returns instead of breaking, or the colour would be laid on a second time below.
        return;
    case MosaicStyle::Pixelate:
    default:
        region.filterType(Magick::BoxFilter);
        // The box filter averages each block into one pixel, and the scale back up turns it into a
        // flat patch. The division rounds up: 100 pixels with blocks of 16 give 7 columns, each
        // about 14.3 wide, so the patches fill the region with no narrow remainder at its edge.
        region.resize(exactly(std::max(1, (width + g - 1) / g), std::max(1, (height + g - 1) / g)));
        region.scale(exactly(width, height));
        break;
    }
    if (strength > 0)
        ApplyColorOverlay(region, colour, strength, width, height, 0, 0);
}

void ImageAnnotationRenderer::ApplyColorOverlay(
    Magick::Image& image, const QString& colour, int strength, int width, int height, int x, int y)
{
    if (colour.isNull())
        throw std::runtime_error("A mosaic has no colour.");
    // The strength takes effect only through the colour text made here; no text back means that
    // the colour could not be parsed.
    const std::optional<QString> canvasColour = AnnotationColor::overlayColorText(colour, strength);
    if (!canvasColour)
        throw std::runtime_error("The colour \"" + colour.toStdString() + "\" cannot be read.");
    image.composite(colourCanvas(width, height, *canvasColour), x, y, Magick::OverCompositeOp);
}

void ImageAnnotationRenderer::ApplyMosaicBrush(Magick::Image& image, const ImageAnnotation& a)
{
    // The record must have points, because mosaicBrush dereferences them; Apply gets there only
    // after hasPoints.
    mosaicBrush(image, a, QPoint(0, 0), QSize(int(image.columns()), int(image.rows())), nullptr);
}

namespace {

// The part of the brush region that lies on the piece: its mosaic, and the soft mask drawn at twice
// the size and reduced with Lanczos, over a window that reaches past the part as far as the
// reduction looks (a whole part gives the pixels the whole region gives).
void mosaicBrush(
    Magick::Image& piece, const ImageAnnotation& a, QPoint origin, QSize picture, const MosaicSource* source)
{
    const std::vector<AnnotationPoint>& points = *a.Points;
    const double radius = std::max(1.0, a.StrokeWidth / 2.0);
    const double lineWidth = std::max(1.0, 2.0 * a.StrokeWidth);
    const QRect region = AnnotationFootprint::brushRegion(a, picture);
    const QRect part = region.intersected(QRect(origin, QSize(int(piece.columns()), int(piece.rows()))));
    if (part.isEmpty())
        return;
    // Lanczos looks three result pixels to each side, so four cover it. The window ends at the
    // region, because the mask of the whole region has nothing beyond it either.
    constexpr int reductionReach = 4;
    const QRect window
        = part.adjusted(-reductionReach, -reductionReach, reductionReach, reductionReach).intersected(region);
    const int left = region.left(), top = region.top();
    // Mask coordinates count from the region's corner, not the window's, so each tile places a
    // point alike. With the region at x = 100, the window at 140 and a point at 150, mx is 100,
    // windowX is 80, and the point lands at 20.
    const double windowX = 2.0 * (window.left() - left), windowY = 2.0 * (window.top() - top);
    const QRectF maskArea(windowX, windowY, 2.0 * window.width(), 2.0 * window.height());

    // The discs and segments that reach the window, in their order; none leaves the part as it is.
    const Magick::Color white("#FFFFFFFF");
    // Discs round off the joints and both ends of the stroke, which the segments alone would leave
    // square.
    std::list<Magick::Drawable> discs { Magick::DrawableTranslation(-windowX, -windowY),
        Magick::DrawableFillColor(white) };
    std::list<Magick::Drawable> lines { Magick::DrawableTranslation(-windowX, -windowY),
        Magick::DrawableFillColor(white), Magick::DrawableStrokeColor(white), Magick::DrawableStrokeWidth(lineWidth) };
    bool anyDisc = false, anyLine = false;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double mx = (points[i].X - left) * 2.0;
        const double my = (points[i].Y - top) * 2.0;
        // The extra 2 mask pixels allow for the smoothed edge, so a disc that only brushes the
        // window is kept.
        const double discReach = 2.0 * radius + 2;
        if (QRectF(mx - discReach, my - discReach, 2 * discReach, 2 * discReach).intersects(maskArea)) {
            discs.push_back(Magick::DrawableEllipse(mx, my, 2.0 * radius, 2.0 * radius, 0, 360));
            anyDisc = true;
        }
        // The first point has no segment before it, so a stroke of one point is a single disc.
        if (i == 0)
            continue;
        const double px = (points[i - 1].X - left) * 2.0;
        const double py = (points[i - 1].Y - top) * 2.0;
        const double lineReach = lineWidth / 2 + 2;
        // A segment may run left or up, which gives a rectangle of negative size; it is normalized
        // before it is widened and tested. The test is by bounding box, so a slanting segment may
        // be kept without touching the window.
        if (QRectF(QPointF(px, py), QPointF(mx, my))
                .normalized()
                .adjusted(-lineReach, -lineReach, lineReach, lineReach)
                .intersects(maskArea)) {
            lines.push_back(Magick::DrawableLine(px, py, mx, my));
            anyLine = true;
        }
    }
    // Leaves before the costly effect is made.
    if (!anyDisc && !anyLine)
        return;

    const int x = part.left() - origin.x(), y = part.top() - origin.y();
    Magick::Image cut = effectOf(piece, origin, part, a, source);

    Magick::Image mask = colourCanvas(2 * window.width(), 2 * window.height(), QStringLiteral("#00000000"));
    // A list without a shape holds only settings, so it is not drawn.
    if (anyDisc)
        mask.draw(discs);
    if (anyLine)
        mask.draw(lines);
    // Reducing the mask to half its size turns its hard edge into partial opacity, which gives the
    // stroke its soft rim.
    mask.filterType(Magick::LanczosFilter);
    mask.resize(exactly(window.width(), window.height()));
    // The mask must match the cut in size and position, so the margin kept for the reduction is
    // removed.
    if (window != part) {
        mask.crop(Magick::Geometry(std::size_t(part.width()), std::size_t(part.height()), part.left() - window.left(),
            part.top() - window.top()));
        mask.page(Magick::Geometry(0, 0, 0, 0));
    }

    // The cut may come from an opaque source with its alpha channel off; it has to be on to take
    // the mask's opacity.
    cut.matte(true);
    cut.composite(mask, 0, 0, Magick::CopyOpacityCompositeOp);
    // Where the mask is transparent the piece shows unchanged, and along the rim the two are
    // blended.
    piece.composite(cut, x, y, Magick::OverCompositeOp);
}

} // namespace

} // namespace mervane::core
