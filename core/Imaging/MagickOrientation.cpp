/*
 * Settles which orientation ImageMagick's auto-orient acts on, then runs it: Targa counts as
 * upright, a recorded orientation wins, and the caller's value only fills a gap.
 */
#include "core/Imaging/MagickOrientation.h"

#include <Magick++.h>

namespace mervane::core {

void MagickOrientation::autoOrient(Magick::Image& image, ExifOrientation known)
{
    if (image.magick() == "TGA")
        image.orientation(Magick::TopLeftOrientation);
    else if (image.orientation() == Magick::UndefinedOrientation && known != ExifOrientation::Undefined)
        // ImageMagick's orientation values are the EXIF codes.
        image.orientation(static_cast<Magick::OrientationType>(known));
    image.autoOrient();
}

} // namespace mervane::core
