#include "core/Annotation/ImageAnnotationRenderer.h"

#include "core/Annotation/AnnotationColor.h"
#include "core/Annotation/AnnotationFont.h"
#include "core/Imaging/MagickOrientation.h"
#include "core/Imaging/MagickSetup.h"
#include "core/Infrastructure/InputLimits.h"
#include "core/Saving/MagickBlobReader.h"

#include <Magick++.h>

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <limits>
#include <list>
#include <numbers>
#include <stdexcept>

namespace mervane::core {
namespace {

// The head's half angle: π/7.
constexpr double arrowHalfAngle = std::numbers::pi / 7.0;

void throwStopped()
{
    throw std::runtime_error("The save was cancelled.");
}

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
    const bool readable = !name.empty()
        && MagickCore::QueryColorCompliance(name.c_str(), MagickCore::AllCompliance, &pixel, exception)
            == MagickCore::MagickTrue;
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

void drawLine(Magick::Image& image, const ImageAnnotation& a, const Magick::Color& colour, double width, bool head)
{
    image.draw(std::list<Magick::Drawable> { Magick::DrawableFillColor(colour), Magick::DrawableStrokeColor(colour),
        Magick::DrawableStrokeWidth(width), Magick::DrawableLine(a.X1, a.Y1, a.X2, a.Y2) });
    if (!head)
        return;
    const double theta = std::atan2(a.Y2 - a.Y1, a.X2 - a.X1);
    const double length = std::max(10.0, 4.0 * width);
    const Magick::CoordinateList corners {
        Magick::Coordinate(a.X2, a.Y2),
        Magick::Coordinate(
            a.X2 - std::cos(theta - arrowHalfAngle) * length, a.Y2 - std::sin(theta - arrowHalfAngle) * length),
        Magick::Coordinate(
            a.X2 - std::cos(theta + arrowHalfAngle) * length, a.Y2 - std::sin(theta + arrowHalfAngle) * length),
    };
    image.draw(std::list<Magick::Drawable> {
        Magick::DrawableFillColor(colour), Magick::DrawableStrokeColor(colour), Magick::DrawablePolygon(corners) });
}

bool isBlank(const QString& text)
{
    return text.trimmed().isEmpty();
}

} // namespace

std::int32_t ImageAnnotationRenderer::saturate(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= double(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (value <= double(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return std::int32_t(value);
}

std::int32_t ImageAnnotationRenderer::roundToEven(double value)
{
    return saturate(std::nearbyint(value));
}

Magick::Color ImageAnnotationRenderer::ToMagickColor(const QString& text)
{
    if (text.isNull())
        throw std::runtime_error("An annotation has no colour.");
    return readableColour(AnnotationColor::magickColorText(text).toStdString(), text);
}

Magick::Image ImageAnnotationRenderer::Render(
    const QString& sourcePath, const std::vector<ImageAnnotation>& annotations, std::stop_token token)
{
    ensureMagickInitialized();
    const QString path = QFileInfo(sourcePath).absoluteFilePath();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("The file cannot be read: " + file.errorString().toStdString());
    if (file.size() > InputLimits::ImageFileMaxBytes)
        throw std::runtime_error("The file is too large to edit.");
    const QByteArray bytes = file.readAll();
    file.close();
    if (token.stop_requested())
        throwStopped();

    Magick::Image image;
    image.quiet(true); // warnings are not failures
    // Only the first frame of an animation or of a multi-page file.
    image.subImage(0);
    image.subRange(1);
    if (!MagickBlobReader::read(image, bytes, u'.' + QFileInfo(path).suffix()))
        throw std::runtime_error("The file is not a picture that can be read.");
    MagickOrientation::autoOrient(image);
    image.page(Magick::Geometry(0, 0, 0, 0));
    image.colorSpace(Magick::sRGBColorspace);
    for (const ImageAnnotation& annotation : annotations) {
        if (token.stop_requested())
            throwStopped();
        Apply(image, annotation);
    }
    return image;
}

void ImageAnnotationRenderer::Apply(Magick::Image& image, const ImageAnnotation& a)
{
    const int width = int(image.columns());
    const int height = int(image.rows());
    if (width < 1 || height < 1)
        return;
    const int left = roundToEven(std::min(a.X1, a.X2));
    const int top = roundToEven(std::min(a.Y1, a.Y2));
    const int right = roundToEven(std::max(a.X1, a.X2));
    const int bottom = roundToEven(std::max(a.Y1, a.Y2));
    const int x0 = std::clamp(left, 0, width - 1);
    const int y0 = std::clamp(top, 0, height - 1);
    const int x1 = std::clamp(right, x0 + 1, width);
    const int y1 = std::clamp(bottom, y0 + 1, height);
    const Magick::Color colour = ToMagickColor(a.StrokeColor);
    const double strokeWidth = std::max(1.0, a.StrokeWidth);
    const Magick::Color clear("#00000000");

    switch (a.Tool) {
    case AnnotationTool::Mosaic:
        if (a.hasPoints())
            ApplyMosaicBrush(image, a);
        else
            ApplyMosaic(image, x0, y0, x1 - x0, y1 - y0, a.MosaicBlockSize, a.MosaicStyle, a.MosaicColor,
                a.MosaicColorStrength);
        break;
    case AnnotationTool::Text: {
        if (isBlank(a.Text))
            break;
        std::list<Magick::Drawable> draw { Magick::DrawableFillColor(colour),
            Magick::DrawableTextUnderColor(ToMagickColor(a.TextBackgroundColor)),
            Magick::DrawablePointSize(std::max(8.0, a.FontSize)) };
        const QString font = AnnotationFont::filePath();
        if (!font.isEmpty())
            draw.push_back(Magick::DrawableFont(font.toStdString()));
        draw.push_back(Magick::DrawableText(
            x0, std::max(y0 + 1.0, y0 + a.FontSize), std::string(a.Text.toUtf8().constData()), "UTF-8"));
        image.draw(draw);
        break;
    }
    case AnnotationTool::Rectangle:
        image.draw(std::list<Magick::Drawable> { Magick::DrawableFillColor(clear), Magick::DrawableStrokeColor(colour),
            Magick::DrawableStrokeWidth(strokeWidth), Magick::DrawableRectangle(x0, y0, x1, y1) });
        break;
    case AnnotationTool::Ellipse:
        image.draw(std::list<Magick::Drawable> { Magick::DrawableFillColor(clear), Magick::DrawableStrokeColor(colour),
            Magick::DrawableStrokeWidth(strokeWidth),
            Magick::DrawableEllipse((x0 + x1) / 2.0, (y0 + y1) / 2.0, (x1 - x0) / 2.0, (y1 - y0) / 2.0, 0, 360) });
        break;
    case AnnotationTool::Line:
        drawLine(image, a, colour, strokeWidth, false);
        break;
    case AnnotationTool::Arrow:
        drawLine(image, a, colour, strokeWidth, true);
        break;
    case AnnotationTool::Select:
    default:
        break;
    }
}

void ImageAnnotationRenderer::ApplyMosaic(Magick::Image& image, int x, int y, int width, int height, int blockSize,
    MosaicStyle style, const QString& colour, int strength)
{
    if (style == MosaicStyle::SolidColor) {
        ApplyColorOverlay(image, colour, strength, width, height, x, y);
        return;
    }
    Magick::Image region(image);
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
    const int g = std::max(2, blockSize);
    switch (style) {
    case MosaicStyle::Blur:
        region.blur(0, std::max(1.0, g / 3.0));
        break;
    case MosaicStyle::SolidColor:
        ApplyColorOverlay(region, colour, std::max(1, strength), width, height, 0, 0);
        return;
    case MosaicStyle::Pixelate:
    default:
        region.filterType(Magick::BoxFilter);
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
    const std::optional<QString> canvasColour = AnnotationColor::overlayColorText(colour, strength);
    if (!canvasColour)
        throw std::runtime_error("The colour \"" + colour.toStdString() + "\" cannot be read.");
    image.composite(colourCanvas(width, height, *canvasColour), x, y, Magick::OverCompositeOp);
}

void ImageAnnotationRenderer::ApplyMosaicBrush(Magick::Image& image, const ImageAnnotation& a)
{
    const int width = int(image.columns());
    const int height = int(image.rows());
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
    const int w = right - left;
    const int h = bottom - top;

    Magick::Image region(image);
    region.crop(Magick::Geometry(std::size_t(w), std::size_t(h), left, top));
    region.page(Magick::Geometry(0, 0, 0, 0));
    ApplyMosaicEffect(region, a.MosaicBlockSize, a.MosaicStyle, a.MosaicColor, a.MosaicColorStrength);

    // The mask at twice the size, reduced with Lanczos for soft edges.
    Magick::Image mask = colourCanvas(2 * w, 2 * h, QStringLiteral("#00000000"));
    const Magick::Color white("#FFFFFFFF");
    std::list<Magick::Drawable> discs { Magick::DrawableFillColor(white) };
    std::list<Magick::Drawable> lines { Magick::DrawableFillColor(white), Magick::DrawableStrokeColor(white),
        Magick::DrawableStrokeWidth(std::max(1.0, 2.0 * a.StrokeWidth)) };
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double mx = (points[i].X - left) * 2.0;
        const double my = (points[i].Y - top) * 2.0;
        discs.push_back(Magick::DrawableEllipse(mx, my, 2.0 * radius, 2.0 * radius, 0, 360));
        if (i >= 1)
            lines.push_back(
                Magick::DrawableLine((points[i - 1].X - left) * 2.0, (points[i - 1].Y - top) * 2.0, mx, my));
    }
    mask.draw(discs);
    if (points.size() > 1)
        mask.draw(lines);
    mask.filterType(Magick::LanczosFilter);
    mask.resize(exactly(w, h));

    region.matte(true);
    region.composite(mask, 0, 0, Magick::CopyOpacityCompositeOp);
    image.composite(region, left, top, Magick::OverCompositeOp);
}

} // namespace mervane::core
