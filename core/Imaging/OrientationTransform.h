// Turns and mirrors a QImage so that a picture stored with an EXIF orientation shows upright.
#pragma once

#include "core/Exif/ExifOrientation.h"

#include <QImage>

namespace mervane::core {

class OrientationTransform
{
public:
    // The upright picture; orientations 0 and 1 (and unknown values) return it unchanged.
    static QImage apply(const QImage& image, ExifOrientation orientation);

    // True for the orientations that trade width and height (5 to 8).
    static bool swapsSides(ExifOrientation orientation);
};

} // namespace mervane::core
