/*
 * Maps each EXIF orientation to a right-angle turn, a mirror, or a turn followed by a mirror.
 */
#include "core/Imaging/OrientationTransform.h"

#include <QTransform>

namespace mervane::core {

bool OrientationTransform::swapsSides(ExifOrientation orientation)
{
    const auto value = static_cast<int>(orientation);
    // These four include a quarter turn: a stored 400 by 300 picture comes out 300 by 400.
    return value >= 5 && value <= 8;
}

QImage OrientationTransform::apply(const QImage& image, ExifOrientation orientation)
{
    switch (orientation) {
    case ExifOrientation::MirrorHorizontal:
        return image.mirrored(true, false);
    case ExifOrientation::Rotate180:
        return image.transformed(QTransform().rotate(180));
    case ExifOrientation::MirrorVertical:
        return image.mirrored(false, true);
    // The turn has to come first: mirroring before it would give the transverse picture instead.
    case ExifOrientation::MirrorHorizontalRotate270Cw:
        // Transpose: a horizontal mirror of the picture turned 90 degrees clockwise.
        return image.transformed(QTransform().rotate(90)).mirrored(true, false);
    case ExifOrientation::Rotate90Cw:
        return image.transformed(QTransform().rotate(90));
    case ExifOrientation::MirrorHorizontalRotate90Cw:
        // Transverse: a horizontal mirror of the picture turned 270 degrees clockwise.
        return image.transformed(QTransform().rotate(270)).mirrored(true, false);
    case ExifOrientation::Rotated270Cw:
        return image.transformed(QTransform().rotate(270));
    // Covers the upright value and numbers outside the enum, so a damaged tag leaves the picture
    // as stored.
    default:
        return image;
    }
}

} // namespace mervane::core
