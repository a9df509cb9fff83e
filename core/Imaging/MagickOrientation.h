// Turns an ImageMagick image upright by its recorded orientation.
#pragma once

#include "core/Exif/ExifOrientation.h"

namespace Magick {
class Image;
}

namespace mervane::core {

class MagickOrientation
{
public:
    // ImageMagick's auto-orient, except for Targa: its reader already stores the rows top-down
    // yet records the file's bottom-left origin, which auto-orient would flip a second time.
    // known: the EXIF orientation found by the probe, used when the coder recorded none.
    static void autoOrient(Magick::Image& image, ExifOrientation known = ExifOrientation::Undefined);
};

} // namespace mervane::core
