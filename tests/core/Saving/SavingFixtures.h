// Small images and folder checks shared by the saving tests.
#pragma once

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QList>
#include <QPainter>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include <zlib.h>

namespace mervane::test {

// A picture with structure (so that encoders have something to work on).
inline QImage gradientImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = qRgb(x * 255 / width, y * 255 / height, (x ^ y) & 0xff);
    }
    return image;
}

// Repeats of a 48 × 48 tile of noise: rows repeat 144 bytes apart, far from the byte before.
inline QImage tiledNoiseImage(int width, int height)
{
    QImage tile(48, 48, QImage::Format_RGB32);
    QRandomGenerator random(5);
    for (int y = 0; y < tile.height(); ++y)
        for (int x = 0; x < tile.width(); ++x)
            tile.setPixel(x, y, random.generate() | 0xFF000000u);
    QImage picture(width, height, QImage::Format_RGB32);
    QPainter(&picture).fillRect(picture.rect(), QBrush(tile));
    return picture;
}

// Smooth shading as a photograph has it, with sensor-like noise on top.
inline QImage photoLikeImage(int width, int height, bool grey)
{
    QImage picture(width, height, QImage::Format_RGB32);
    QRandomGenerator random(21);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const double u = double(x) / width, v = double(y) / height;
            const int noise = int(random.bounded(9)) - 4;
            const int r = std::clamp(int(128 + 100 * std::sin(6 * u + 2 * v)) + noise, 0, 255);
            const int g = std::clamp(int(128 + 90 * std::cos(5 * v - 3 * u)) + noise, 0, 255);
            const int b = std::clamp(int(100 + 80 * std::sin(4 * (u + v))) + noise, 0, 255);
            line[x] = grey ? qRgb(r, r, r) : qRgb(r, g, b);
        }
    }
    return picture;
}

// A photograph reduced to `colours` colours without dithering: areas of one colour with curved
// edges. With `transparent`, a corner is cut out and a band is half transparent.
inline QImage fewColoursImage(int width, int height, int colours, bool transparent)
{
    const QImage photo = photoLikeImage(width, height, false);
    QImage picture(photo.size(), transparent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y) {
        for (int x = 0; x < photo.width(); ++x) {
            const QRgb pixel = photo.pixel(x, y);
            const int level = (qRed(pixel) * 7 + qGreen(pixel) * 5 + qBlue(pixel) * 3) / 15;
            const int index = level * colours / 256;
            QRgb colour = qRgb(index * 255 / colours, 255 - index * 200 / colours, (index * 37) % 256);
            if (transparent && x < width / 6 && y < height / 4)
                colour = qRgba(0, 0, 0, 0);
            else if (transparent && y > height * 8 / 9)
                colour = qRgba(qRed(colour), qGreen(colour), qBlue(colour), 128);
            picture.setPixel(x, y, colour);
        }
    }
    return picture;
}

inline QByteArray encoded(const QImage& image, const char* format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    writer.write(image);
    return bytes;
}

// Pixel equality whatever the formats and colour-space tags of the two images.
inline bool samePixels(const QImage& a, const QImage& b)
{
    const QImage left = a.convertToFormat(QImage::Format_ARGB32);
    const QImage right = b.convertToFormat(QImage::Format_ARGB32);
    if (left.isNull() || left.size() != right.size())
        return false;
    for (int y = 0; y < left.height(); ++y) {
        if (std::memcmp(left.constScanLine(y), right.constScanLine(y), static_cast<size_t>(left.width()) * 4) != 0)
            return false;
    }
    return true;
}

inline QSize imageSizeOf(const QString& path)
{
    QImageReader reader(path);
    reader.setAutoTransform(false);
    return reader.read().size();
}

inline QByteArray formatOf(const QString& path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return reader.format();
}

// Every entry of the folder, hidden ones included.
inline QStringList folderEntries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

inline bool hasTemporaryFiles(const QString& folder)
{
    for (const QString& name : folderEntries(folder)) {
        if (name.contains(QLatin1String(".mervane-")))
            return true;
    }
    return false;
}

inline QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A chunk of a PNG file: where it begins (its length field), its type and the length of its data.
struct PngChunk
{
    qsizetype at = 0;
    QByteArray type;
    qsizetype length = 0;

    qsizetype data() const { return at + 8; }
};

inline QList<PngChunk> pngChunks(const QByteArray& png)
{
    QList<PngChunk> chunks;
    qsizetype at = 8;
    while (at + 12 <= png.size()) {
        const auto length = qsizetype(quint32(uchar(png[at])) << 24 | quint32(uchar(png[at + 1])) << 16
            | quint32(uchar(png[at + 2])) << 8 | quint32(uchar(png[at + 3])));
        chunks.append({ at, png.mid(at + 4, 4), length });
        at += 12 + length;
    }
    return chunks;
}

inline QList<PngChunk> pngChunks(const QByteArray& png, const char* type)
{
    QList<PngChunk> found;
    for (const PngChunk& chunk : pngChunks(png)) {
        if (chunk.type == type)
            found.append(chunk);
    }
    return found;
}

// A PNG file decoded by Qt's reader (libpng), whatever its size.
inline QImage decodedPng(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    reader.setAllocationLimit(0);
    return reader.read();
}

// A raw deflate part inflated by zlib up to its end or the end of its bytes: what came out, whether
// it stopped between two blocks on a byte boundary (where another part can follow), and the bytes
// left over.
struct InflatedPart
{
    int result = Z_DATA_ERROR;
    std::vector<std::uint8_t> bytes;
    bool betweenBlocks = false;
    uInt left = 0;
};

inline InflatedPart inflatedPart(const std::vector<std::uint8_t>& deflated, std::size_t expected)
{
    InflatedPart out;
    z_stream stream {};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return out;
    out.bytes.resize(expected + 64);
    stream.next_in = const_cast<Bytef*>(deflated.data());
    stream.avail_in = uInt(deflated.size());
    stream.next_out = out.bytes.data();
    stream.avail_out = uInt(out.bytes.size());
    out.result = inflate(&stream, Z_SYNC_FLUSH);
    out.bytes.resize(stream.total_out);
    out.betweenBlocks = (stream.data_type & (128 | 7)) == 128;
    out.left = stream.avail_in;
    inflateEnd(&stream);
    return out;
}

// Sets a chunk's checksum to match its contents, so that only a reader that looks further sees a
// change made to them.
inline void fixPngChecksum(QByteArray& png, const PngChunk& chunk)
{
    const auto crc
        = quint32(crc32(0L, reinterpret_cast<const Bytef*>(png.constData() + chunk.at + 4), uInt(chunk.length + 4)));
    for (int i = 0; i < 4; ++i)
        png[chunk.data() + chunk.length + i] = char(crc >> (24 - 8 * i));
}

} // namespace mervane::test
