// Reads the EXIF orientation of an image file (with Exiv2) or of an ImageMagick image.
#pragma once

#include "core/Exif/ExifOrientation.h"

#include <QByteArray>
#include <QString>

namespace Magick {
class Image;
}

namespace mervane::core {

class ExifOrientationHelper
{
public:
    // The orientation that ImageMagick records for the image, else the Orientation tag (0x0112)
    // of its EXIF profile; 0 when neither gives a value from 1 to 8.
    static ExifOrientation GetImageOrientation(const Magick::Image& image);

    // The Orientation tag of the file's EXIF data; 0 when the file carries none or is in a
    // format without EXIF. Throws std::runtime_error when the file cannot be opened or read.
    static ExifOrientation GetImageOrientation(const QString& path);

    // The Orientation tag of image bytes held in memory; 0 when they carry none. Never throws.
    static ExifOrientation orientationOfBytes(const QByteArray& bytes);

    // The code for a raw tag value: values outside 1..8 give Undefined.
    static ExifOrientation fromTagValue(long value);
};

} // namespace mervane::core
