// The EXIF and XMP segments of a JPEG file, found and replaced without touching any other byte: the
// fast way to write a JPEG's metadata (one copy of the file, whatever its size).
#pragma once

#include <QByteArray>

#include <optional>

namespace mervane::core {

class JpegMetadataSegments
{
public:
    struct Range
    {
        qsizetype start = 0;
        // Of the whole segment: marker, length and payload.
        qsizetype length = 0;
    };

    struct Layout
    {
        // The first APP1 segment holding EXIF ("Exif\0\0"), and its payload after that header.
        std::optional<Range> exif;
        QByteArray exifPayload;
        // The first APP1 segment holding an XMP packet.
        std::optional<Range> xmp;
        // Where a new EXIF segment goes: after the start of image and a JFIF or JFXX segment.
        qsizetype insertAt = 2;
    };

    // The layout of the segments before the first scan; nothing when the bytes are no JPEG.
    static std::optional<Layout> scan(const QByteArray& jpeg);

    // The file with its EXIF payload replaced (inserted when it had none; removed for an empty
    // payload) and, when given, its XMP packet replaced or inserted. Nothing when a segment would
    // pass the 64 KB limit of a JPEG segment.
    static std::optional<QByteArray> rewrite(const QByteArray& jpeg, const Layout& layout,
        const QByteArray& exifPayload, const std::optional<QByteArray>& xmpPacket);

    static inline const QByteArray ExifHeader = QByteArray("Exif\0\0", 6);
    static inline const QByteArray XmpHeader = QByteArray("http://ns.adobe.com/xap/1.0/\0", 29);
};

} // namespace mervane::core
