// Hands a QImage to the imaging library as 8-bit RGBA, alpha not premultiplied. The way back for
// display is MagickImageConverter's; an encoder takes the samples at the depth they need.
#pragma once

#include <QImage>

namespace Magick {
class Image;
}

namespace mervane::core {

class MagickImageConversion
{
public:
    static Magick::Image toMagick(const QImage& image);

    // The picture's samples for an encoder: RGB32 or ARGB32, or RGBX64 or RGBA64 where they need more
    // than 8 bits; another colour space (CMYK, Lab) as sRGB. Null when memory runs out.
    static QImage samplesOf(const Magick::Image& image);
};

} // namespace mervane::core
