/*
 * Compares annotation records field by field. operator== passes its doubles and texts through the
 * two helpers, because a plain == would separate two NaN values and treat a null text as an empty
 * one.
 */
#include "core/Annotation/ImageAnnotation.h"

#include <cmath>

namespace mervane::core {

bool annotationNumbersEqual(double a, double b)
{
    // NaN is unequal even to itself, so a record holding one would otherwise differ from its own
    // copy.
    return a == b || (std::isnan(a) && std::isnan(b));
}

bool annotationTextsEqual(const QString& a, const QString& b)
{
    // QString's own == takes null and empty as equal, so null is settled first.
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    return a == b;
}

bool operator==(const ImageAnnotation& a, const ImageAnnotation& b)
{
    if (&a == &b)
        return true;
    return a.Id == b.Id && a.Tool == b.Tool && a.MosaicBlockSize == b.MosaicBlockSize && a.MosaicStyle == b.MosaicStyle
        && a.MosaicColorStrength == b.MosaicColorStrength && annotationNumbersEqual(a.X1, b.X1)
        && annotationNumbersEqual(a.Y1, b.Y1) && annotationNumbersEqual(a.X2, b.X2)
        && annotationNumbersEqual(a.Y2, b.Y2) && annotationNumbersEqual(a.StrokeWidth, b.StrokeWidth)
        && annotationNumbersEqual(a.FontSize, b.FontSize) && annotationTextsEqual(a.StrokeColor, b.StrokeColor)
        && annotationTextsEqual(a.Text, b.Text) && annotationTextsEqual(a.TextBackgroundColor, b.TextBackgroundColor)
        && annotationTextsEqual(a.MosaicColor, b.MosaicColor) && a.Points == b.Points;
}

} // namespace mervane::core
