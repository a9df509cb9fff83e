// Burns annotations into a fresh read of a picture file: the first frame at full size, upright as the
// editor shows it (AnnotatedPicture); then every annotation in list order (later ones over earlier
// ones), drawn by the imaging library. The result belongs to the caller. Plain and synchronous: its
// owner runs it on a worker thread; nothing is shared between calls.
//
// Only the parts of the picture an annotation covers reach the imaging library (AnnotationFootprint):
// an outline or a line is drawn tile by tile along its path, several tiles at a time, each on its own
// copy with the drawing shifted onto it, which gives the pixels a draw on the whole picture gives.
// Shapes, lines and texts are one draw each (an arrow two); mosaic regions work on a copy cut to the
// region, a brush stroke on a copy cut to the stroke's box and a soft mask drawn at twice the size.
// Texts are drawn with AnnotationFont's file, the font the editor shows them in.
//
// Every failure throws std::runtime_error with a message for the user: a file that cannot be read,
// a colour text the imaging library cannot read (any annotation's stroke colour, a text's
// background, a mosaic colour), or a stop requested before the read or an annotation.
#pragma once

#include "core/Annotation/AnnotatedPicture.h"
#include "core/Annotation/ImageAnnotation.h"

#include <QImage>
#include <QPoint>
#include <QPolygonF>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>
#include <stop_token>
#include <vector>

namespace Magick {
class Color;
class Image;
} // namespace Magick

namespace mervane::core {

// The pixels of a mosaic's region as they were before its effect began, for a piece whose effect
// looks beyond it (a blur): B, G, R, A bytes in rows of `stride` bytes, covering `rect` of the
// picture.
struct MosaicSource
{
    const uchar* pixels = nullptr;
    qsizetype stride = 0;
    QRect rect;
    bool opaque = true;
};

class ImageAnnotationRenderer
{
public:
    static AnnotatedPicture Render(
        const QString& sourcePath, const std::vector<ImageAnnotation>& annotations, std::stop_token token = {});

    // One annotation burnt into an upright picture in memory (Format_RGB32 or Format_ARGB32).
    static void Apply(QImage& picture, const ImageAnnotation& annotation);
    // The same on an imaging-library image, drawn on the whole of it.
    static void Apply(Magick::Image& image, const ImageAnnotation& annotation);
    // On `piece`, the part of a picture of size `picture` whose top-left corner lies at `origin`: the
    // box rules take the whole picture's size, and the drawing is shifted onto the piece. A blurred
    // mosaic on a piece that does not hold its whole region takes its pixels from `source`.
    static void Apply(Magick::Image& piece, const ImageAnnotation& annotation, QPoint origin, QSize picture,
        const MosaicSource* source = nullptr);

    static void ApplyMosaicBrush(Magick::Image& image, const ImageAnnotation& annotation);
    static void ApplyMosaic(Magick::Image& image, int x, int y, int width, int height, int blockSize, MosaicStyle style,
        const QString& colour, int strength);
    static void ApplyMosaicEffect(
        Magick::Image& region, int blockSize, MosaicStyle style, const QString& colour, int strength);
    static void ApplyColorOverlay(
        Magick::Image& image, const QString& colour, int strength, int width, int height, int x, int y);
    static Magick::Color ToMagickColor(const QString& text);

    // An arrow's head: its tip (the second point) and the two back corners.
    static QPolygonF arrowHead(const ImageAnnotation& annotation);
    // The box that a text's drawing (its glyphs and the background box behind them) stays inside, with
    // a margin, measured with its font; empty for a blank text. Not cut to the picture.
    static QRect textBounds(const ImageAnnotation& annotation, QSize picture);

    // A double taken to a 32-bit integer as the box rules do: NaN gives 0, values beyond the range
    // the nearest end.
    static std::int32_t saturate(double value);
    // Nearest integer with ties to even, then saturate.
    static std::int32_t roundToEven(double value);
};

} // namespace mervane::core
