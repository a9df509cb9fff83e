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
#include <QString>
#include <QStringList>

#include <cstring>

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
