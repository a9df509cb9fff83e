/*
 * Finds the EXIF and XMP segments of a JPEG and builds a new file with them replaced. The scan
 * walks the segments ahead of the picture data and records positions; the rewrite turns these into
 * one or two edits and copies the stretches between them. The layout must come from a scan of the
 * same bytes, since its offsets are used without a further check.
 */
#include "core/Exif/JpegMetadataSegments.h"

#include <cstdint>
#include <vector>

namespace mervane::core {

namespace {

constexpr qsizetype kLargestPayload = 0xFFFF - 2;

std::uint8_t at(const QByteArray& b, qsizetype i)
{
    return static_cast<std::uint8_t>(b[i]);
}

QByteArray segment(const QByteArray& header, const QByteArray& payload)
{
    // The length counts its own two bytes: the 6-byte EXIF header and a payload of 300 bytes give
    // 308, written as 01 34. It has to fit 16 bits, which rewrite() ensures beforehand.
    const qsizetype length = 2 + header.size() + payload.size();
    QByteArray out("\xFF\xE1", 2);
    out.append(char((length >> 8) & 0xFF)).append(char(length & 0xFF));
    return out + header + payload;
}

} // namespace

std::optional<JpegMetadataSegments::Layout> JpegMetadataSegments::scan(const QByteArray& b)
{
    if (b.size() < 4 || at(b, 0) != 0xFF || at(b, 1) != 0xD8)
        return std::nullopt;
    Layout layout;
    qsizetype pos = 2;
    bool leading = true;
    while (pos + 4 <= b.size()) {
        if (at(b, pos) != 0xFF)
            return std::nullopt;
        const std::uint8_t marker = at(b, pos + 1);
        // A fill byte: moving on by one makes the next 0xFF the possible start of the marker.
        if (marker == 0xFF) {
            ++pos;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9)
            return layout;
        const qsizetype length = (qsizetype(at(b, pos + 2)) << 8) | at(b, pos + 3);
        if (length < 2 || pos + 2 + length > b.size())
            return std::nullopt;
        const qsizetype payload = pos + 4;
        if (marker == 0xE1 && !layout.exif && b.mid(payload, ExifHeader.size()) == ExifHeader) {
            layout.exif = Range { pos, 2 + length };
            layout.exifPayload = b.mid(payload + ExifHeader.size(), length - 2 - ExifHeader.size());
        } else if (marker == 0xE1 && !layout.xmp && b.mid(payload, XmpHeader.size()) == XmpHeader) {
            layout.xmp = Range { pos, 2 + length };
        }
        // A new EXIF segment follows a leading JFIF or JFXX segment, as readers expect.
        if (leading && marker == 0xE0)
            layout.insertAt = pos + 2 + length;
        // The first segment other than APP0 fixes the insertion point. With one APP0 of length 16
        // at position 2, it is 2 + 2 + 16 = 20.
        leading = leading && marker == 0xE0;
        pos += 2 + length;
    }
    return std::nullopt;
}

std::optional<QByteArray> JpegMetadataSegments::rewrite(const QByteArray& b, const Layout& layout,
    const QByteArray& exifPayload, const std::optional<QByteArray>& xmpPacket)
{
    if (ExifHeader.size() + exifPayload.size() > kLargestPayload
        || (xmpPacket && XmpHeader.size() + xmpPacket->size() > kLargestPayload))
        return std::nullopt;
    struct Change
    {
        qsizetype start;
        qsizetype removed;
        QByteArray inserted;
    };
    Change exif;
    const QByteArray exifSegment = exifPayload.isEmpty() ? QByteArray() : segment(ExifHeader, exifPayload);
    exif = layout.exif ? Change { layout.exif->start, layout.exif->length, exifSegment }
                       : Change { layout.insertAt, 0, exifSegment };
    std::optional<Change> xmp;
    if (xmpPacket) {
        const QByteArray xmpSegment = segment(XmpHeader, *xmpPacket);
        // Without an old XMP segment the new one goes directly behind the EXIF edit, whether that
        // replaces, inserts or removes.
        xmp = layout.xmp ? Change { layout.xmp->start, layout.xmp->length, xmpSegment }
                         : Change { exif.start + exif.removed, 0, xmpSegment };
    }
    // The pieces in file order, copied once into one new array.
    std::vector<Change> changes { exif };
    // The copy below needs the edits in file order, with EXIF first on equal starts. If a new EXIF
    // segment goes in at 20, where an old XMP segment of 500 bytes begins, the second edit copies
    // nothing before it and the copy resumes at 520.
    if (xmp)
        changes.insert(xmp->start >= exif.start ? changes.end() : changes.begin(), *xmp);
    qsizetype size = b.size();
    for (const Change& change : changes)
        size += change.inserted.size() - change.removed;
    QByteArray out;
    out.reserve(size);
    qsizetype pos = 0;
    for (const Change& change : changes) {
        out.append(b.constData() + pos, change.start - pos);
        out.append(change.inserted);
        pos = change.start + change.removed;
    }
    out.append(b.constData() + pos, b.size() - pos);
    return out;
}

} // namespace mervane::core
