// Puts a picture's EXIF, XMP and colour profile into an encoded PNG file where readers look for them:
// the eXIf chunk, the "XML:com.adobe.xmp" text chunk and iCCP, before the palette or the picture
// data. Copies the encoder wrote in other forms (text chunks holding raw profiles) are replaced.
#pragma once

#include "core/Saving/PictureMetadata.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace mervane::core {

class PngMetadata
{
public:
    // What a PNG file says of its picture besides EXIF, XMP and the colour profile.
    struct Extras
    {
        // Pixels per metre (pHYs), when known.
        std::optional<std::pair<quint32, quint32>> pixelsPerMetre;
        // Text chunks: keyword (Latin-1, 1 to 79 characters) and text.
        QList<std::pair<QString, QString>> texts;
    };

    // The chunks that say all this, for a new PNG file: the colour profile (iCCP) when it is one for
    // RGB, otherwise the sRGB chunk with its gAMA and cHRM; pHYs; EXIF (eXIf); XMP; the texts.
    static QByteArray chunksFor(const PictureMetadata& metadata, const Extras& extras = {});
    // True for a text key the picture itself carries (a comment, an author), false for the imaging
    // library's own properties and for copies of EXIF or XMP.
    static bool isPictureText(const QString& keyword);

    // The file with the chunks set; none when the bytes are no PNG file.
    static std::optional<QByteArray> attach(const QByteArray& png, const PictureMetadata& metadata);
    // The EXIF (eXIf), XMP ("XML:com.adobe.xmp") and colour profile (iCCP) a PNG file holds.
    static PictureMetadata read(const QByteArray& png);
};

} // namespace mervane::core
