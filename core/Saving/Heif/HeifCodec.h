// AVIF and HEIC encoding through libheif, in the module "mervane-heif": the imaging library's coder
// here writes neither the EXIF and XMP items nor the colour profile.
#pragma once

#include "core/Saving/PictureMetadata.h"

#include <QByteArray>
#include <QImage>

#include <optional>

namespace mervane::core {

class HeifCodec
{
public:
    // Encodes the picture's 8-bit pixels as AVIF (av1 true) or HEIC with the metadata; none when the
    // module or its encoder is missing or the encoding fails.
    // Pixels handed over (moved in) are let go of once the encoder has its own copy of them.
    static std::optional<QByteArray> encode(
        QImage image, bool av1, std::optional<int> quality, const PictureMetadata& metadata);

    // Whether a written AVIF or HEIC file decodes whole; none without the module.
    static std::optional<bool> decodes(const QByteArray& bytes);
};

} // namespace mervane::core
