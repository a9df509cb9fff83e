#include "core/Imaging/MagickOrientation.h"

#include <Magick++.h>

namespace mervane::core {

void MagickOrientation::autoOrient(Magick::Image& image)
{
    if (image.magick() == "TGA")
        image.orientation(Magick::TopLeftOrientation);
    image.autoOrient();
}

} // namespace mervane::core
