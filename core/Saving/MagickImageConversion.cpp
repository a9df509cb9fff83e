#include "core/Saving/MagickImageConversion.h"

#include "core/Imaging/MagickSetup.h"

#include <Magick++.h>

#include <stdexcept>

namespace mervane::core {

Magick::Image MagickImageConversion::toMagick(const QImage& image)
{
    ensureMagickInitialized();
    // A null picture (or one whose copy found no memory) never reaches the imaging library.
    if (image.isNull())
        throw std::runtime_error("There is no picture to convert.");
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    if (rgba.isNull() || rgba.bytesPerLine() != qsizetype(rgba.width()) * 4)
        throw std::runtime_error("There is not enough memory to convert the picture.");
    // Format_RGBA8888 rows are exactly width * 4 bytes, as the imaging library expects.
    Magick::Image result(static_cast<std::size_t>(rgba.width()), static_cast<std::size_t>(rgba.height()), "RGBA",
        Magick::CharPixel, rgba.constBits());
    if (!image.hasAlphaChannel())
        result.matte(false);
    return result;
}

} // namespace mervane::core
