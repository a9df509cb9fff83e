// One mark of the annotation editor as a value: its kind, its box or end points, and the whole
// style that was current when it was drawn. Coordinates are pixels of the picture after it has been
// turned upright, never rounded or limited here (the renderer rounds and clamps them).
//
// A record is never changed once it is in a list: an edit copies it, changes the copy and puts the
// copy in its place. The stroke points are shared between copies, and a committed sequence never
// changes: a stroke that grows or moves gets a new sequence.
//
// Equality (the history and the editor's change tests rely on it): the same Id, tool, block size,
// style and strength; the six numbers equal as doubles where two NaN are equal and +0 equals -0; the
// four texts equal character by character, where a null text equals only a null text; and the
// points both absent or one and the same sequence (by identity, not by content).
#pragma once

#include "core/Annotation/AnnotationPoint.h"
#include "core/Annotation/AnnotationTool.h"
#include "core/Annotation/MosaicStyle.h"

#include <QString>
#include <QUuid>

#include <cstdint>
#include <memory>
#include <vector>

namespace mervane::core {

struct ImageAnnotation
{
    using PointList = std::shared_ptr<const std::vector<AnnotationPoint>>;

    QUuid Id;
    AnnotationTool Tool = AnnotationTool::Select;
    double X1 = 0;
    double Y1 = 0;
    double X2 = 0;
    double Y2 = 0;
    // #AARRGGBB or #RRGGBB (or a colour name): outlines, lines, arrows and the text itself.
    QString StrokeColor;
    // Outline and line width; for a brush stroke, the brush's diameter.
    double StrokeWidth = 0;
    QString Text;
    // In points of the imaging library, which are pixels at its default density.
    double FontSize = 0;
    // The box behind a text; a fully transparent colour shows none.
    QString TextBackgroundColor;
    std::int32_t MosaicBlockSize = 0;
    mervane::core::MosaicStyle MosaicStyle = mervane::core::MosaicStyle::Pixelate;
    QString MosaicColor;
    // Percent; values outside 0..100 are clamped where used.
    std::int32_t MosaicColorStrength = 0;
    // A brush stroke's points in drawing order; absent (or empty) for a mosaic region and every
    // other tool.
    PointList Points;

    bool hasPoints() const { return Points && !Points->empty(); }

    friend bool operator==(const ImageAnnotation& a, const ImageAnnotation& b);
};

// Two numbers as the records compare them: equal values, or both NaN.
bool annotationNumbersEqual(double a, double b);
// Two texts as the records compare them: both null, or both present with the same characters.
bool annotationTextsEqual(const QString& a, const QString& b);

} // namespace mervane::core
