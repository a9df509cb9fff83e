/*
 * Walks the markers at the head of a JPEG file and collects the segments worth carrying over.
 * Payloads of other segments are skipped by seeking, so neither they nor the scan data are loaded.
 * Damage or an early end stops the walk, and what was collected until then is still returned.
 */
#include "core/Saving/Jpeg/JpegMetadataCopy.h"

#include <QFile>

namespace mervane::core {
namespace {

bool jpegMetadataKept(int marker)
{
    return marker == 0xE1 || marker == 0xE2 || marker == 0xED || marker == 0xFE;
}

} // namespace

QList<JpegMetadataCopy::Segment> JpegMetadataCopy::read(const QString& path)
{
    QList<Segment> segments;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return segments;
    const QByteArray start = file.read(2);
    if (start.size() != 2 || uchar(start[0]) != 0xFF || uchar(start[1]) != 0xD8)
        return segments;
    qsizetype kept = 0;
    for (;;) {
        char byte = 0;
        if (!file.getChar(&byte))
            break;
        if (uchar(byte) != 0xFF)
            break; // not at a marker: damaged; keep what was found
        int marker = 0xFF;
        while (marker == 0xFF) { // fill bytes
            if (!file.getChar(&byte))
                return segments;
            marker = uchar(byte);
        }
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01)
            continue; // markers without a length
        if (marker == 0xDA || marker == 0xD9)
            break; // the first scan or the end
        const QByteArray lengthBytes = file.read(2);
        if (lengthBytes.size() != 2)
            break;
        // The length is big-endian and counts its own two bytes: 00 10 means 16, so 14 bytes of
        // payload follow.
        const int length = (uchar(lengthBytes[0]) << 8) | uchar(lengthBytes[1]);
        if (length < 2)
            break;
        // A segment that would take the total over the limit is skipped like an unwanted one, and
        // a later, shorter one may still be kept.
        if (jpegMetadataKept(marker) && kept + length <= MaxTotalBytes) {
            Segment segment { marker, file.read(length - 2) };
            if (segment.Payload.size() != length - 2)
                break;
            kept += length;
            segments.push_back(std::move(segment));
        } else if (!file.seek(file.pos() + length - 2)) {
            break;
        }
    }
    return segments;
}

} // namespace mervane::core
