#include "core/Saving/MagickImageConversion.h"

#include "core/Imaging/MagickSetup.h"

#include <Magick++.h>

#include <cstring>
#include <vector>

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

QImage MagickImageConversion::toQImage(const Magick::Image& image)
{
    const auto width = static_cast<int>(image.columns());
    const auto height = static_cast<int>(image.rows());
    if (width <= 0 || height <= 0)
        return {};
    QImage result(width, height, QImage::Format_RGBA8888);
    if (result.isNull())
        return {};
    Magick::Image source(image); // shares the pixels; the export is not declared const
    source.write(0, 0, image.columns(), image.rows(), "RGBA", Magick::CharPixel, result.bits());
    result.setDotsPerMeterX(3780); // 96 DPI
    result.setDotsPerMeterY(3780);
    return result;
}

} // namespace mervane::core
