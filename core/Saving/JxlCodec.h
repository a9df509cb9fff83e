// JPEG XL encoding and decoding through libjxl (the imaging library has no JPEG XL coder here).
#pragma once

#include <QByteArray>
#include <QImage>

#include <optional>

namespace mervane::core {

class JxlCodec
{
public:
    // Encodes 8-bit sRGB pixels (with alpha when the image has any). Quality 1..100 as in other
    // encoders; 100 is mathematically lossless; none gives the encoder's default (distance 1).
    static std::optional<QByteArray> encode(const QImage& image, std::optional<int> quality);

    // Decodes the first frame fully into 8-bit RGBA; a null image when the data is not a whole,
    // valid JPEG XL image.
    static QImage decode(const QByteArray& data);

    // The visual distance that an encoder quality stands for (the reference encoder's mapping).
    static float distanceForQuality(int quality);
};

} // namespace mervane::core
