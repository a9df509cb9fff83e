// JPEG XL encoding through libjxl, in the module "mervane-jxl" (the imaging library has no JPEG XL
// coder here); decoding is JxlImageDecoder's.
#pragma once

#include "core/Saving/PictureMetadata.h"

#include <QByteArray>
#include <QImage>

#include <optional>

namespace mervane::core {

class JxlCodec
{
public:
    // Encodes 8-bit pixels (with alpha when the image has any). Quality 1..100 as in other
    // encoders; 100 is mathematically lossless; none gives the encoder's default (distance 1). The
    // pixels are in the colour space of the metadata's profile (sRGB without one); its EXIF and XMP
    // go into the file.
    static std::optional<QByteArray> encode(
        const QImage& image, std::optional<int> quality, const PictureMetadata& metadata = {});

    // The visual distance that an encoder quality stands for (the reference encoder's mapping).
    static float distanceForQuality(int quality);
};

} // namespace mervane::core
