#include "core/Saving/MagickImageConversion.h"

#include "core/Imaging/MagickSetup.h"

#include <Magick++.h>

namespace mervane::core {

Magick::Image MagickImageConversion::toMagick(const QImage& image)
{
    ensureMagickInitialized();
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    // Format_RGBA8888 rows are exactly width * 4 bytes, as the imaging library expects.
    Magick::Image result(static_cast<std::size_t>(rgba.width()), static_cast<std::size_t>(rgba.height()), "RGBA",
        Magick::CharPixel, rgba.constBits());
    if (!image.hasAlphaChannel())
        result.matte(false);
    return result;
}

} // namespace mervane::core
