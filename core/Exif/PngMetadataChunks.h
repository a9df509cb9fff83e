// The EXIF and XMP chunks of a PNG file, replaced without touching any other chunk.
//
// EXIF goes into one eXIf chunk, the chunk that browsers and image libraries read: an existing one
// is replaced where it stands, otherwise the new one goes before the first IDAT chunk. The old text
// form of EXIF ("Raw profile type exif" or "APP1" in a tEXt, zTXt or iTXt chunk), which most readers
// ignore, is dropped, so that the file never holds two different profiles. XMP, when given, goes
// into the iTXt chunk "XML:com.adobe.xmp" (replaced where it stands, or inserted before IDAT).
#pragma once

#include <QByteArray>

#include <optional>

namespace mervane::core {

class PngMetadataChunks
{
public:
    // The file with its EXIF block (a TIFF header and its directories; empty to remove EXIF) and,
    // when given, its XMP packet written; nothing when the bytes are no PNG.
    static std::optional<QByteArray> rewrite(
        const QByteArray& png, const QByteArray& exifBlock, const std::optional<QByteArray>& xmpPacket);

    // One chunk: length, type, data and CRC.
    static QByteArray chunk(const char* type, const QByteArray& data);

    static inline const QByteArray Signature = QByteArray("\x89PNG\r\n\x1A\n", 8);
};

} // namespace mervane::core
