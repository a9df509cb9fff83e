// Crafted files for the optimiser's tests: lengths, offsets and counts that point past the bytes
// that are there, sizes whose products wrap, work that a small file multiplies, and damaged
// files the viewer still shows.
#pragma once

#include "tests/core/Saving/SavingFixtures.h"

#include <QtEndian>

#include <zlib.h>

namespace mervane::test::hostile {

inline QByteArray bigEndian32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

inline QByteArray bigEndian16(quint16 value)
{
    QByteArray bytes(2, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

inline QByteArray jpegSegment(int marker, const QByteArray& payload)
{
    return QByteArray(1, '\xFF') + char(marker) + bigEndian16(quint16(payload.size() + 2)) + payload;
}

// Qt's JPEG starts with its SOI and JFIF segment (2 + 18 bytes); segments go in after them.
constexpr qsizetype AfterJfif = 2 + 2 + 16;

inline QByteArray jpegWith(const QImage& picture, const QByteArray& segments)
{
    const QByteArray jpeg = encoded(picture, "jpg", 90);
    return jpeg.left(AfterJfif) + segments + jpeg.mid(AfterJfif);
}

inline const QByteArray& secondPicture()
{
    static const QByteArray picture = encoded(gradientImage(32, 24).mirrored(true, true), "jpg", 80);
    return picture;
}

// A 320 × 240 picture with a multi-picture index (big-endian) whose header says its directory
// lies at `ifd`, with the bytes `directory` after the header's eight, then a second picture.
inline QByteArray multiPictureWith(quint32 ifd, const QByteArray& directory)
{
    const QByteArray index = QByteArray("MPF\0MM\0*", 8) + bigEndian32(ifd) + directory;
    return jpegWith(gradientImage(320, 240), jpegSegment(0xE2, index)) + secondPicture();
}

// The directory at offset 0 reads the header's "MM" as its count; its second entry (at 14) is the
// pictures' one: type 7, `bytes` long, at `offset`.
inline QByteArray multiPictureEntriesAt(quint32 offset, quint32 bytes)
{
    const QByteArray entries = bigEndian16(0xB002) + bigEndian16(7) + bigEndian32(bytes) + bigEndian32(offset);
    return multiPictureWith(0, QByteArray(6, '\0') + entries + QByteArray(16, '\0'));
}

// ---- PNG ------------------------------------------------------------------------------------

const QByteArray PngSignature("\x89PNG\r\n\x1a\n", 8);

inline QByteArray pngChunk(const char* type, const QByteArray& data)
{
    const QByteArray body = QByteArray(type, 4) + data;
    const auto crc = quint32(crc32(0L, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size())));
    return bigEndian32(quint32(data.size())) + body + bigEndian32(crc);
}

inline QByteArray zlibOf(const QByteArray& raw, int level)
{
    uLongf size = compressBound(uLong(raw.size()));
    QByteArray out(qsizetype(size), '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(raw.constData()),
        uLong(raw.size()), level);
    out.truncate(qsizetype(size));
    return out;
}

inline QByteArray pngHeader(quint32 width, quint32 height, int depth, int colour)
{
    return pngChunk(
        "IHDR", bigEndian32(width) + bigEndian32(height) + char(depth) + char(colour) + QByteArray(3, '\0'));
}

// A PNG whose header promises `width` × `height` RGBA pixels of 16 bits a sample, with `rows`
// bytes of picture data: the size of the promised rows, in 64 bits, wraps to what is there.
inline QByteArray pngOfWrappingRows(quint32 width, quint32 height, qsizetype rows)
{
    return PngSignature + pngHeader(width, height, 16, 6) + pngChunk("IDAT", zlibOf(QByteArray(rows, '\0'), 9))
        + pngChunk("IEND", {});
}

// `height` rows of `width` RGBA pixels (8 bits a sample), unfiltered, at zlib's `level`.
inline QByteArray plainPng(int width, int height, int level, const QByteArray& chunksBeforeData = {})
{
    const QImage picture = gradientImage(width, height).convertToFormat(QImage::Format_RGBA8888);
    QByteArray raw;
    for (int y = 0; y < height; ++y)
        raw += '\0' + QByteArray(reinterpret_cast<const char*>(picture.constScanLine(y)), width * 4);
    return PngSignature + pngHeader(quint32(width), quint32(height), 8, 6) + chunksBeforeData
        + pngChunk("IDAT", zlibOf(raw, level)) + pngChunk("IEND", {});
}

} // namespace mervane::test::hostile
