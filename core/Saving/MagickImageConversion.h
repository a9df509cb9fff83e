// Pixel hand-over between the imaging library and Qt: 8-bit RGBA, alpha not premultiplied.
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
    // A null image when the picture is empty.
    static QImage toQImage(const Magick::Image& image);
};

} // namespace mervane::core
