// Puts a picture's EXIF, XMP and colour profile into an encoded PNG file where readers look for them:
// the eXIf chunk, the "XML:com.adobe.xmp" text chunk and iCCP, before the picture data. Copies the
// encoder wrote in other forms (text chunks holding raw profiles) are replaced.
#pragma once

#include "core/Saving/PictureMetadata.h"

#include <QByteArray>

#include <optional>

namespace mervane::core {

class PngMetadata
{
public:
    // The file with the chunks set; none when the bytes are no PNG file.
    static std::optional<QByteArray> attach(const QByteArray& png, const PictureMetadata& metadata);
    // The EXIF (eXIf), XMP ("XML:com.adobe.xmp") and colour profile (iCCP) a PNG file holds.
    static PictureMetadata read(const QByteArray& png);
};

} // namespace mervane::core
