#include "core/Saving/PngReadBack.h"
#include "core/Saving/ParallelPngEncoder.h"
#include "tests/core/Saving/SavingFixtures.h"

#include "core/Imaging/MagickSetup.h"

#include <Magick++.h>

#include <QRandomGenerator>

#include <gtest/gtest.h>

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
