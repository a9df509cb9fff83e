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
    static std::optional<QByteArray> encode(
        const QImage& image, bool av1, std::optional<int> quality, const PictureMetadata& metadata);
};

} // namespace mervane::core
