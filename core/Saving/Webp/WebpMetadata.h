// Puts a picture's EXIF, XMP and colour profile into an encoded WebP file as its EXIF, XMP and ICCP
// chunks (the extended file layout), replacing any the encoder wrote itself.
#pragma once

#include "core/Saving/PictureMetadata.h"

#include <QByteArray>

#include <optional>

namespace mervane::core {

class WebpMetadata
{
public:
    // The file with the chunks set; the bytes unchanged when there is nothing to set; none when the
    // bytes are no WebP file.
    static std::optional<QByteArray> attach(const QByteArray& webp, const PictureMetadata& metadata);
    // The EXIF, XMP and ICCP chunks of a WebP file; empty fields for chunks it has not.
    static PictureMetadata read(const QByteArray& webp);
};

} // namespace mervane::core
