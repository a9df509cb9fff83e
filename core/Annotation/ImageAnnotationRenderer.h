// Burns annotations into a fresh read of a picture file with the imaging library: the first frame,
// turned upright by its orientation, in sRGB; then every annotation in list order (later ones over
// earlier ones). The result belongs to the caller. Plain and synchronous: its owner runs it on a
// worker thread; nothing is shared between calls.
//
// Shapes, lines and texts are one draw each (an arrow two); mosaic regions work on a copy cut to the
// region, a brush stroke on a copy cut to the stroke's box and a soft mask drawn at twice the size.
// Texts are drawn with AnnotationFont's file, the font the editor shows them in.
//
// Every failure throws std::runtime_error with a message for the user: a file that cannot be read,
// a colour text the imaging library cannot read (any annotation's stroke colour, a text's
// background, a mosaic colour), or a stop requested before the read or an annotation.
#pragma once

#include "core/Annotation/ImageAnnotation.h"

#include <QString>

#include <cstdint>
#include <stop_token>
#include <vector>

namespace Magick {
class Color;
class Image;
} // namespace Magick

namespace mervane::core {

class ImageAnnotationRenderer
{
public:
    static Magick::Image Render(
        const QString& sourcePath, const std::vector<ImageAnnotation>& annotations, std::stop_token token = {});

    // The steps of Render, for images already in memory.
    static void Apply(Magick::Image& image, const ImageAnnotation& annotation);
    static void ApplyMosaicBrush(Magick::Image& image, const ImageAnnotation& annotation);
    static void ApplyMosaic(Magick::Image& image, int x, int y, int width, int height, int blockSize, MosaicStyle style,
        const QString& colour, int strength);
    static void ApplyMosaicEffect(
        Magick::Image& region, int blockSize, MosaicStyle style, const QString& colour, int strength);
    static void ApplyColorOverlay(
        Magick::Image& image, const QString& colour, int strength, int width, int height, int x, int y);
    static Magick::Color ToMagickColor(const QString& text);

    // A double taken to a 32-bit integer as the box rules do: NaN gives 0, values beyond the range
    // the nearest end.
    static std::int32_t saturate(double value);
    // Nearest integer with ties to even, then saturate.
    static std::int32_t roundToEven(double value);
};

} // namespace mervane::core
