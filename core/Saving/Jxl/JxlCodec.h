// JPEG XL encoding through libjxl, in the module "mervane-jxl" (the imaging library has no JPEG XL
// coder here); decoding is JxlImageDecoder's.
#pragma once

#include "core/Saving/PictureMetadata.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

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

    // The encoder's memory beside the pixels for a whole picture coded as one frame.
    static qint64 wholeFrameBytes(QSize size, bool lossless);
    // Rows per band for a picture whose one frame would take the encoder more than WorkingBudget
    // (the decoder puts the bands together into the one picture); 0: one frame.
    static int bandRowsFor(QSize size, bool lossless);
    static constexpr qint64 WorkingBudget = 512LL << 20;

    // Whether a written file decodes whole, layer by layer; none without the module.
    static std::optional<bool> decodes(const QByteArray& bytes);
};

} // namespace mervane::core
