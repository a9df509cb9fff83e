// Hands a QImage to the imaging library as 8-bit RGBA, alpha not premultiplied. The way back is
// MagickImageConverter's.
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
};

} // namespace mervane::core
