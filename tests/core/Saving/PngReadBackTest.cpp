#include "core/Saving/Png/PngReadBack.h"
#include "core/Saving/Png/ParallelPngEncoder.h"
#include "tests/core/Saving/SavingFixtures.h"

#include "core/Imaging/MagickSetup.h"

#include <Magick++.h>

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <zlib.h>

namespace mervane::test {
namespace {

using core::PngReadBack;

TEST(PngReadBack, AcceptsWholeFilesOfEveryKind)
{
    const QImage picture = gradientImage(120, 80);
    EXPECT_EQ(PngReadBack::decodes(encoded(picture, "png")), std::optional<bool>(true));
    EXPECT_EQ(PngReadBack::decodes(encoded(picture.convertToFormat(QImage::Format_ARGB32), "png")),
        std::optional<bool>(true));
    EXPECT_EQ(PngReadBack::decodes(encoded(picture.convertToFormat(QImage::Format_Indexed8), "png")),
        std::optional<bool>(true));
    EXPECT_EQ(PngReadBack::decodes(encoded(picture.convertToFormat(QImage::Format_Grayscale16), "png")),
        std::optional<bool>(true));
    EXPECT_EQ(
        PngReadBack::decodes(encoded(picture.convertToFormat(QImage::Format_Mono), "png")), std::optional<bool>(true));
}

TEST(PngReadBack, RefusesFilesThatEndEarly)
{
    const QByteArray whole = encoded(gradientImage(120, 80), "png");
    for (const qsizetype cut : { whole.size() - 12, whole.size() / 2, qsizetype(40) })
        EXPECT_EQ(PngReadBack::decodes(whole.left(cut)), std::optional<bool>(false)) << cut;
}

TEST(PngReadBack, RefusesDamagedData)
{
    const QByteArray whole = encoded(gradientImage(120, 80), "png");
    const QList<PngChunk> idat = pngChunks(whole, "IDAT");
    ASSERT_FALSE(idat.isEmpty());
    // A changed byte that the chunk's checksum catches.
    QByteArray flipped = whole;
    flipped[idat[0].data() + 20] = char(flipped[idat[0].data() + 20] ^ 0x40);
    EXPECT_EQ(PngReadBack::decodes(flipped), std::optional<bool>(false));
    // The same with the checksum made to match: the compressed data itself is wrong now.
    fixPngChecksum(flipped, idat[0]);
    EXPECT_EQ(PngReadBack::decodes(flipped), std::optional<bool>(false));
    // A header that promises more rows than the data holds.
    QByteArray taller = whole;
    const PngChunk ihdr = pngChunks(taller, "IHDR").value(0);
    taller[ihdr.data() + 7] = char(81);
    fixPngChecksum(taller, ihdr);
    EXPECT_EQ(PngReadBack::decodes(taller), std::optional<bool>(false));
    EXPECT_EQ(PngReadBack::decodes(QByteArray("not a png")), std::optional<bool>(false));
}

// Noise, which compresses to about its own size: several bands of the parallel encoder.
QImage noisePicture(int width, int height)
{
    QImage noise(width, height, QImage::Format_RGB32);
    QRandomGenerator random(3);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<quint32*>(noise.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = random.generate() | 0xFF000000u;
    }
    return noise;
}

QByteArray withoutChunk(const QByteArray& png, const PngChunk& chunk)
{
    return png.left(chunk.at) + png.mid(chunk.data() + chunk.length + 4);
}

QByteArray chunkBytes(const QByteArray& png, const PngChunk& chunk)
{
    return png.mid(chunk.at, chunk.length + 12);
}

// The parallel encoder's parts are checked each on its own and then as one stream: a damaged byte
// in any of them, parts out of order, missing or repeated, all fail.
TEST(PngReadBack, ChecksIndependentPartsAndTheirOrder)
{
    const std::optional<QByteArray> encoded = core::ParallelPngEncoder::encode(noisePicture(1024, 2800), 4);
    ASSERT_TRUE(encoded);
    const QByteArray& whole = *encoded;
    const QList<PngChunk> parts = pngChunks(whole, "IDAT");
    ASSERT_GE(parts.size(), 4);
    EXPECT_EQ(PngReadBack::decodes(whole), std::optional<bool>(true));

    for (const qsizetype index : { qsizetype(0), parts.size() / 2, parts.size() - 1 }) {
        const PngChunk& part = parts[index];
        // In the middle of the compressed bytes, and in the last part the stream's own checksum.
        for (const qsizetype offset : { part.length / 2, part.length - 2 }) {
            SCOPED_TRACE(testing::Message() << "part " << index << ", byte " << offset);
            QByteArray damaged = whole;
            damaged[part.data() + offset] = char(damaged[part.data() + offset] ^ 0x10);
            EXPECT_EQ(PngReadBack::decodes(damaged), std::optional<bool>(false));
            fixPngChecksum(damaged, part);
            EXPECT_EQ(PngReadBack::decodes(damaged), std::optional<bool>(false));
        }
    }
    const PngChunk& second = parts[1];
    const PngChunk& third = parts[2];
    const QByteArray swapped = whole.left(second.at) + chunkBytes(whole, third) + chunkBytes(whole, second)
        + whole.mid(third.data() + third.length + 4);
    ASSERT_EQ(swapped.size(), whole.size());
    EXPECT_EQ(PngReadBack::decodes(swapped), std::optional<bool>(false));
    EXPECT_EQ(PngReadBack::decodes(withoutChunk(whole, second)), std::optional<bool>(false));
    const QByteArray repeated = whole.left(third.at) + chunkBytes(whole, second) + whole.mid(third.at);
    EXPECT_EQ(PngReadBack::decodes(repeated), std::optional<bool>(false));
}

// Other writers split one stream among their chunks wherever their buffer is full: read in order,
// and damage in a middle chunk is found there too.
TEST(PngReadBack, ChecksAStreamSplitAnywhere)
{
    const QByteArray whole = encoded(noisePicture(300, 200), "png");
    const QList<PngChunk> parts = pngChunks(whole, "IDAT");
    ASSERT_GE(parts.size(), 3);
    EXPECT_EQ(PngReadBack::decodes(whole), std::optional<bool>(true));
    QByteArray damaged = whole;
    const PngChunk& middle = parts[parts.size() / 2];
    damaged[middle.data() + 5] = char(damaged[middle.data() + 5] ^ 0x01);
    fixPngChecksum(damaged, middle);
    EXPECT_EQ(PngReadBack::decodes(damaged), std::optional<bool>(false));
}

QByteArray chunk(const char* type, const QByteArray& body)
{
    QByteArray out;
    const auto put = [&out](quint32 value) {
        for (const int shift : { 24, 16, 8, 0 })
            out.append(char(value >> shift));
    };
    put(quint32(body.size()));
    const QByteArray typed = QByteArray(type, 4) + body;
    out.append(typed);
    put(quint32(crc32(0, reinterpret_cast<const Bytef*>(typed.constData()), uInt(typed.size()))));
    return out;
}

// A picture of palette entries cannot be shown without its palette: one missing, one after the
// image data, one of no whole entries or of more than 256 entries all fail.
TEST(PngReadBack, RefusesAPictureOfPaletteEntriesWithoutItsPalette)
{
    const std::optional<QByteArray> encoded = core::ParallelPngEncoder::encode(fewColoursImage(300, 200, 40, true));
    ASSERT_TRUE(encoded);
    const QByteArray& whole = *encoded;
    ASSERT_EQ(int(whole.at(25)), 3);
    EXPECT_EQ(PngReadBack::decodes(whole), std::optional<bool>(true));
    const PngChunk palette = pngChunks(whole, "PLTE").value(0);
    ASSERT_EQ(palette.type, "PLTE");
    const QByteArray without = withoutChunk(whole, palette);
    EXPECT_EQ(PngReadBack::decodes(without), std::optional<bool>(false));
    const PngChunk end = pngChunks(without, "IEND").value(0);
    const QByteArray afterData = without.left(end.at) + chunkBytes(whole, palette) + without.mid(end.at);
    EXPECT_EQ(PngReadBack::decodes(afterData), std::optional<bool>(false));
    QByteArray shorter = whole;
    const QByteArray length("\0\0\0\x1D", 4);
    shorter.replace(palette.at, 4, length); // 29 bytes: not whole entries
    shorter.remove(palette.data() + 29, palette.length - 29);
    fixPngChecksum(shorter, pngChunks(shorter, "PLTE").value(0));
    EXPECT_EQ(PngReadBack::decodes(shorter), std::optional<bool>(false));
    const QByteArray tooMany = whole.left(palette.at) + chunk("PLTE", QByteArray(257 * 3, char(9)))
        + whole.mid(palette.data() + palette.length + 4);
    EXPECT_EQ(PngReadBack::decodes(tooMany), std::optional<bool>(false));
}

// Raw deflate of `data` on its own: closed as the stream's end, or ended between blocks.
QByteArray deflatedPart(const QByteArray& data, bool last)
{
    z_stream stream {};
    deflateInit2(&stream, 6, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    QByteArray out(qsizetype(deflateBound(&stream, uLong(data.size())) + 16), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, last ? Z_FINISH : Z_SYNC_FLUSH);
    out.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return out;
}

// A grey picture of independent parts, the first of `firstRows` rows: parts of any size are read,
// the large ones a piece at a time, and damage in them is found.
TEST(PngReadBack, ReadsIndependentPartsOfAnySize)
{
    constexpr int width = 4096;
    for (const int firstRows : { 16, 4200 }) {
        SCOPED_TRACE(testing::Message() << firstRows << " rows in the first part");
        const int height = firstRows + 8;
        QByteArray header;
        for (const quint32 value : { quint32(width), quint32(height) }) {
            for (const int shift : { 24, 16, 8, 0 })
                header.append(char(value >> shift));
        }
        header.append("\x08\x00\x00\x00\x00", 5);
        QByteArray rows;
        for (int y = 0; y < height; ++y)
            rows.append(char(0)).append(QByteArray(width, char(y % 7)));
        const qsizetype split = qsizetype(firstRows) * (width + 1);
        const uLong adler = adler32(1, reinterpret_cast<const Bytef*>(rows.constData()), uInt(rows.size()));
        QByteArray closing;
        for (const int shift : { 24, 16, 8, 0 })
            closing.append(char(adler >> shift));
        const QByteArray first = QByteArray("\x78\x9C", 2) + deflatedPart(rows.left(split), false);
        const QByteArray second = deflatedPart(rows.mid(split), true) + closing;
        const QByteArray png = QByteArray("\x89PNG\r\n\x1A\n", 8) + chunk("IHDR", header) + chunk("IDAT", first)
            + chunk("IDAT", second) + chunk("IEND", {});
        EXPECT_EQ(PngReadBack::decodes(png), std::optional<bool>(true));

        QByteArray damaged = png;
        const PngChunk part = pngChunks(damaged, "IDAT").value(0);
        damaged[part.data() + part.length / 2] = char(damaged[part.data() + part.length / 2] ^ 0x08);
        fixPngChecksum(damaged, part);
        EXPECT_EQ(PngReadBack::decodes(damaged), std::optional<bool>(false));
    }
}

TEST(PngReadBack, LeavesInterlacedFilesToTheCaller)
{
    core::ensureMagickInitialized();
    Magick::Image image(Magick::Geometry(30, 20), Magick::Color("red"));
    image.interlaceType(Magick::PlaneInterlace);
    Magick::Blob blob;
    image.write(&blob, "PNG");
    const QByteArray png(static_cast<const char*>(blob.data()), qsizetype(blob.length()));
    ASSERT_EQ(int(png[28]), 1);
    EXPECT_FALSE(PngReadBack::decodes(png).has_value());
}

} // namespace
} // namespace mervane::test
