// The metadata segments of a JPEG file (EXIF and XMP, colour profile, IPTC, comments), read from the
// segments before the first scan so that a re-encoded picture can carry them over unchanged.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace mervane::core {

class JpegMetadataCopy
{
public:
    struct Segment
    {
        int Marker = 0; // 0xE1 for APP1, 0xFE for a comment, ...
        QByteArray Payload; // after the length field
    };

    // APP1 (EXIF, XMP), APP2 (colour profile), APP13 (IPTC) and comment segments in file order; empty
    // when the file is no JPEG or cannot be read. Reading stops at the first scan or after
    // MaxTotalBytes of kept segments.
    static QList<Segment> read(const QString& path);

    static constexpr qsizetype MaxTotalBytes = 16 * 1024 * 1024;
};

} // namespace mervane::core
