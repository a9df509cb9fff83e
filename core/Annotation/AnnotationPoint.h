// One point of a mosaic brush stroke, in pixels of the upright picture.
#pragma once

namespace mervane::core {

struct AnnotationPoint
{
    double X = 0;
    double Y = 0;

    friend bool operator==(const AnnotationPoint&, const AnnotationPoint&) = default;
};

} // namespace mervane::core
