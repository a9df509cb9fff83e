#include "core/Imaging/MagickImageConverter.h"

#include "core/Imaging/DisplayColours.h"

#include <Magick++.h>

#include <stdexcept>
#include <vector>

namespace mervane::core {

namespace {

// The image's colour profile as ImageMagick holds it (as "ICC" or, from some coders, "ICM").
QByteArray colourProfileOf(const Magick::Image& image)
{
    for (const char* name : { "ICC", "ICM" }) {
        const Magick::Blob blob = image.profile(name);
        if (blob.length() > 0)
            return QByteArray(static_cast<const char*>(blob.data()), qsizetype(blob.length()));
    }
    return {};
}

} // namespace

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

QImage MagickImageConverter::toDisplayImage(Magick::Image& image)
{
    const QByteArray icc = colourProfileOf(image);
    if (image.colorSpace() == Magick::CMYKColorspace && DisplayColours::isCmykProfile(icc)) {
        const size_t width = image.columns();
        const size_t height = image.rows();
        if (width == 0 || height == 0)
            throw std::runtime_error("The image has no pixels.");
        // ImageMagick's CMYK quanta are ink amounts (0: none), exported as bytes.
        std::vector<unsigned char> ink(width * height * 4);
        image.write(0, 0, width, height, "CMYK", Magick::CharPixel, ink.data());
        QImage converted
            = DisplayColours::cmykToSrgb(ink.data(), QSize(int(width), int(height)), qsizetype(width * 4), icc, false);
        if (!converted.isNull()) {
            setStandardResolution(converted);
            return converted;
        }
    }
    QImage result = toQImage(image);
    DisplayColours::toSrgb(result, icc);
    return result;
}

} // namespace mervane::core
