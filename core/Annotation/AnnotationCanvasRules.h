// How the editor's canvas shows annotations over the picture (a preview: the file gets the burn-in).
// Colours that fail the colour check fall back to fixed defaults; mosaic strokes show as a coloured
// wash where the effect will go; an arrow's head is open and at least 12 pixels long on screen; the
// selection frame and its handle grow with the picture's longer side. All sizes in image pixels.
#pragma once

#include "core/Annotation/ImageAnnotation.h"

#include <QColor>
#include <QRectF>

namespace mervane::core {

class AnnotationCanvasRules
{
public:
    static QColor strokeColor(const ImageAnnotation& a);
    static QColor textBackground(const ImageAnnotation& a);
    // min corner, at least 1 × 1.
    static QRectF box(const ImageAnnotation& a);

    // The mosaic wash: the mosaic colour (black when unreadable) at alpha round(strength × 2.55),
    // at least 72 for Pixelate and Blur; a Pixelate or Blur stroke without tint shows grey-blue.
    static QColor mosaicWash(const ImageAnnotation& a);
    static double mosaicThickness(const ImageAnnotation& a);
    static double mosaicOpacity(const ImageAnnotation& a);

    static double arrowHeadLength(double strokeWidth);
    static double selectionFrameThickness(double imageWidth, double imageHeight);
    static double handleSize(double imageWidth, double imageHeight);
    // The selection frame: at least 6 × 6.
    static QRectF selectionFrame(const ImageAnnotation& a);

    static QColor selectionColor() { return QColor::fromRgba(0xFF00A7FF); }
    static QColor regionBorderColor() { return QColor::fromRgba(0xCCFFFFFF); }
};

} // namespace mervane::core
