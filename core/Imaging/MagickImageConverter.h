// Turns an ImageMagick image into a QImage: 8-bit RGBA, alpha not premultiplied, 96 × 96 DPI.
#pragma once

#include <QImage>

namespace Magick {
class Image;
}

namespace mervane::core {

class MagickImageConverter
{
public:
    // Throws std::runtime_error when the image is empty or the QImage cannot be allocated.
    // CMYK and other non-RGB images are transformed to sRGB first (the caller's image changes).
    static QImage toQImage(Magick::Image& image);

    // The same for display: converted to sRGB by the image's colour profile (DisplayColours); a CMYK
    // image with a CMYK profile goes through that profile instead of ImageMagick's plain formula.
    static QImage toDisplayImage(Magick::Image& image);

    // Gives an image 96 × 96 DPI, the resolution of every bitmap the decoders make.
    static void setStandardResolution(QImage& image);
};

} // namespace mervane::core
