#include "core/Imaging/MagickImageConverter.h"

#include <Magick++.h>

#include <stdexcept>

namespace mervane::core {

void MagickImageConverter::setStandardResolution(QImage& image)
{
    // 96 DPI in dots per metre, rounded up so that reading it back truncates to 96.
    constexpr int dotsPerMeter = 3780;
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
}

QImage MagickImageConverter::toQImage(Magick::Image& image)
{
    const size_t width = image.columns();
    const size_t height = image.rows();
    if (width == 0 || height == 0)
        throw std::runtime_error("The image has no pixels.");
    const auto space = image.colorSpace();
    if (space != Magick::sRGBColorspace && space != Magick::RGBColorspace && space != Magick::GRAYColorspace
        && space != Magick::TransparentColorspace)
        image.colorSpace(Magick::sRGBColorspace);
    QImage result(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGBA8888);
    if (result.isNull() || result.bytesPerLine() != static_cast<qsizetype>(width * 4))
        throw std::runtime_error("The bitmap cannot be allocated.");
    // ImageMagick's export scales its 16-bit quanta to 8-bit channels.
    image.write(0, 0, width, height, "RGBA", Magick::CharPixel, result.bits());
    setStandardResolution(result);
    return result;
}

} // namespace mervane::core
