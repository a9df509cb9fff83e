/*
 * Turns an annotation's stored values into the colours, rectangles and sizes the canvas paints
 * with. Each function works from its arguments alone, so there is no shared state and no order of
 * calls. Texts for colours go through one helper that supplies a default, and sizes have a lower
 * limit so that tiny marks and small pictures still show something.
 */
#include "core/Annotation/AnnotationCanvasRules.h"

#include "core/Annotation/AnnotationColor.h"

#include <algorithm>
#include <cmath>

namespace mervane::core {
namespace {

// The check wants 7 or 9 characters, so "#F00" takes the fallback although parse could read it,
// while the name "magenta" passes.
QColor checked(const QString& text, QRgb fallback)
{
    QString normalized;
    if (AnnotationColor::TryNormalizeColor(text, normalized)) {
        if (const std::optional<QColor> colour = AnnotationColor::parse(normalized))
            return *colour;
    }
    return QColor::fromRgba(fallback);
}

} // namespace

QColor AnnotationCanvasRules::strokeColor(const ImageAnnotation& a)
{
    return checked(a.StrokeColor, 0xFFFF3B30);
}

QColor AnnotationCanvasRules::textBackground(const ImageAnnotation& a)
{
    return checked(a.TextBackgroundColor, 0x99000000);
}

QRectF AnnotationCanvasRules::box(const ImageAnnotation& a)
{
    return QRectF(std::min(a.X1, a.X2), std::min(a.Y1, a.Y2), std::max(1.0, std::abs(a.X2 - a.X1)),
        std::max(1.0, std::abs(a.Y2 - a.Y1)));
}

QColor AnnotationCanvasRules::mosaicWash(const ImageAnnotation& a)
{
    QColor base = checked(a.MosaicColor, 0xFF000000);
    const int s = std::clamp(a.MosaicColorStrength, 0, 100);
    const int v = int(std::nearbyint(s * 2.55));
    if (a.MosaicStyle != MosaicStyle::SolidColor && s == 0)
        return QColor::fromRgba(0x667E8A97);
    // Replaces any alpha the colour text carried. Strength 20 gives 51, which SolidColor keeps and
    // the other styles raise to 72.
    base.setAlpha(a.MosaicStyle == MosaicStyle::SolidColor ? v : std::max(72, v));
    return base;
}

double AnnotationCanvasRules::mosaicThickness(const ImageAnnotation& a)
{
    return a.MosaicStyle == MosaicStyle::Blur ? std::max(2.0, a.StrokeWidth * 1.18) : std::max(2.0, a.StrokeWidth);
}

double AnnotationCanvasRules::mosaicOpacity(const ImageAnnotation& a)
{
    return a.MosaicStyle == MosaicStyle::Blur ? 0.62 : 1.0;
}

double AnnotationCanvasRules::arrowHeadLength(double strokeWidth)
{
    return std::max(12.0, 4.0 * strokeWidth);
}

double AnnotationCanvasRules::selectionFrameThickness(double imageWidth, double imageHeight)
{
    return std::max(1.0, std::max(imageWidth, imageHeight) / 600.0);
}

double AnnotationCanvasRules::handleSize(double imageWidth, double imageHeight)
{
    // Stays at 8 up to a longer side of 640; a side of 4000 gives 50.
    return std::max(8.0, std::max(imageWidth, imageHeight) / 80.0);
}

QRectF AnnotationCanvasRules::selectionFrame(const ImageAnnotation& a)
{
    return QRectF(std::min(a.X1, a.X2), std::min(a.Y1, a.Y2), std::max(6.0, std::abs(a.X2 - a.X1)),
        std::max(6.0, std::abs(a.Y2 - a.Y1)));
}

} // namespace mervane::core
