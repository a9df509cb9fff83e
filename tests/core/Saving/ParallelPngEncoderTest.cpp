#include "core/Saving/Png/ParallelPngEncoder.h"
#include "core/Saving/Png/PngReadBack.h"
#include "tests/core/Saving/SavingFixtures.h"

#include <QBuffer>
#include <QImageReader>
#include <QRandomGenerator>
#include <QSet>

#include <gtest/gtest.h>

namespace mervane::test {
namespace {

using core::ParallelPngEncoder;

// Noise with smooth stretches, so that every filter type wins somewhere; 16-bit formats get the
// low bytes too.
QImage mixedPicture(int width, int height, QImage::Format format, bool alpha)
{
    if (format == QImage::Format_RGBA64 || format == QImage::Format_Grayscale16) {
        QImage picture
            = mixedPicture(width, height, QImage::Format_ARGB32, alpha).convertToFormat(QImage::Format_RGBA64);
        QRandomGenerator random(7);
        for (int y = 0; y < height; ++y) {
            auto* line = reinterpret_cast<QRgba64*>(picture.scanLine(y));
            for (int x = 0; x < width; ++x) {
                const quint16 low = quint16(random.bounded(256));
                line[x] = qRgba64(line[x].red() ^ low, line[x].green() ^ low, line[x].blue() ^ low,
                    line[x].alpha() == 65535 ? 65535 : line[x].alpha() ^ low);
            }
        }
        return picture.convertToFormat(format);
    }
    QImage picture(width, height, QImage::Format_ARGB32);
    QRandomGenerator random(42);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool smooth = (x / 7 + y / 5) % 3 != 0;
            const int r = smooth ? (x * 3 + y) & 0xFF : int(random.bounded(256));
            const int g = smooth ? (y * 5) & 0xFF : int(random.bounded(256));
            const int b = smooth ? (x + y * 2) & 0xFF : int(random.bounded(256));
            const int a = alpha ? (x + y) % 5 == 0 ? 0 : int(random.bounded(256)) : 255;
            picture.setPixel(x, y, qRgba(r, g, b, a));
        }
    }
    return picture.convertToFormat(format);
}

struct PngCase
{
    const char* name;
    int width;
    int height;
    QImage::Format format;
    bool alpha;
    int bitDepth = 8;
};

class ParallelPng : public ::testing::TestWithParam<PngCase>
{ };

// The PNG colour type that holds a picture's pixels exactly: grey when every pixel is grey and
// opaque, a palette for an 8-bit picture (in 8 bits or fewer) of at most 256 colours, otherwise grey
// or RGB, with alpha when a pixel is not opaque.
int expectedColourType(const QImage& picture, int bitDepth)
{
    const QImage pixels = picture.convertToFormat(QImage::Format_RGBA64);
    bool grey = true;
    bool opaque = true;
    QSet<quint64> colours;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgba64*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            grey = grey && line[x].red() == line[x].green() && line[x].green() == line[x].blue();
            opaque = opaque && line[x].alpha() == 65535;
            if (colours.size() <= 256)
                colours.insert(quint64(line[x]));
        }
    }
    if (bitDepth <= 8 && !(grey && opaque) && colours.size() <= 256)
        return 3;
    return (grey ? 0 : 2) + (opaque ? 0 : 4);
}

TEST_P(ParallelPng, DecodesToTheSamePixelsWhateverTheThreads)
{
    const PngCase& row = GetParam();
    const QImage picture = mixedPicture(row.width, row.height, row.format, row.alpha);
    const std::optional<QByteArray> alone = ParallelPngEncoder::encode(picture, 1);
    const std::optional<QByteArray> shared = ParallelPngEncoder::encode(picture, 4);
    ASSERT_TRUE(alone && shared);
    EXPECT_EQ(*alone, *shared);
    EXPECT_EQ(core::PngReadBack::decodes(*shared), std::optional<bool>(true));
    EXPECT_EQ(int(shared->at(24)), row.bitDepth);
    EXPECT_EQ(int(shared->at(25)), expectedColourType(picture, row.bitDepth));
    const QImage decoded = decodedPng(*shared);
    ASSERT_EQ(decoded.size(), picture.size());
    // A premultiplied picture is compared as it is stored: the file holds its unpremultiplied form.
    const bool premultiplied
        = row.format == QImage::Format_ARGB32_Premultiplied || row.format == QImage::Format_RGBA64_Premultiplied;
    const QImage::Format compared = row.bitDepth == 16
        ? (premultiplied ? QImage::Format_RGBA64_Premultiplied : QImage::Format_RGBA64)
        : (premultiplied ? QImage::Format_ARGB32_Premultiplied : QImage::Format_ARGB32);
    EXPECT_EQ(decoded.convertToFormat(compared), picture.convertToFormat(compared));
}

const PngCase pngCases[] = {
    // A palette of one colour, of six: an entry in 1 bit, in 4.
    { "OnePixel", 1, 1, QImage::Format_RGB32, false, 1 },
    { "NarrowerThanAPixelGroup", 3, 2, QImage::Format_RGB32, false, 4 },
    { "OddWidth", 97, 31, QImage::Format_RGB32, false },
    // More than one band of about 2 MB, and a last band of a single row.
    { "ManyBands", 1024, 1366, QImage::Format_RGB32, false },
    { "Transparency", 129, 77, QImage::Format_ARGB32, true },
    { "PremultipliedManyBands", 900, 1200, QImage::Format_ARGB32_Premultiplied, true },
    { "OtherFormatsAreConverted", 50, 40, QImage::Format_RGB888, false },
    { "Grey", 64, 48, QImage::Format_Grayscale8, false },
    // An alpha channel in which every pixel is opaque is left out.
    { "OpaqueAlpha", 40, 30, QImage::Format_ARGB32, false },
    { "Deep", 70, 50, QImage::Format_RGBA64, false, 16 },
    { "DeepTransparency", 70, 50, QImage::Format_RGBA64, true, 16 },
    { "DeepGrey", 70, 50, QImage::Format_Grayscale16, false, 16 },
};

INSTANTIATE_TEST_SUITE_P(ParallelPngEncoder, ParallelPng, ::testing::ValuesIn(pngCases),
    [](const ::testing::TestParamInfo<PngCase>& info) { return std::string(info.param.name); });

TEST(ParallelPngEncoder, CompressesAboutAsWellAsOneStream)
{
    const QImage picture = gradientImage(1500, 1500);
    const std::optional<QByteArray> ours = ParallelPngEncoder::encode(picture, 8);
    ASSERT_TRUE(ours);
    const QByteArray qt = encoded(picture, "png");
    EXPECT_LT(double(ours->size()), double(qt.size()) * 1.05);
}

TEST(ParallelPngEncoder, GreyPixelsInColourFormatsAreWrittenGreyUnlessColourIsAsked)
{
    QImage picture(60, 40, QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgba(x * 4, x * 4, x * 4, 255 - y));
    const std::optional<QByteArray> grey = ParallelPngEncoder::encode(picture);
    ASSERT_TRUE(grey);
    EXPECT_EQ(int(grey->at(25)), 4); // grey and alpha
    ParallelPngEncoder::Options options;
    options.allowGrey = false;
    const std::optional<QByteArray> colour = ParallelPngEncoder::encode(picture, options);
    ASSERT_TRUE(colour);
    EXPECT_EQ(int(colour->at(25)), 6);
    for (const QByteArray& png : { *grey, *colour })
        EXPECT_EQ(decodedPng(png).convertToFormat(QImage::Format_ARGB32), picture);
}

TEST(ParallelPngEncoder, ChunksGoBeforeTheImageDataAndTheHighestLevelIsSmaller)
{
    const QImage picture = mixedPicture(300, 200, QImage::Format_RGB32, false);
    ParallelPngEncoder::Options options;
    options.chunksBeforeData = ParallelPngEncoder::chunk("tEXt", QByteArray("Comment\0hello", 13));
    const std::optional<QByteArray> usual = ParallelPngEncoder::encode(picture, options);
    options.level = ParallelPngEncoder::OptimisedCompressionLevel;
    const std::optional<QByteArray> smallest = ParallelPngEncoder::encode(picture, options);
    ASSERT_TRUE(usual && smallest);
    EXPECT_LT(smallest->size(), usual->size());
    for (const QByteArray& png : { *usual, *smallest }) {
        EXPECT_EQ(core::PngReadBack::decodes(png), std::optional<bool>(true));
        EXPECT_LT(png.indexOf("tEXtComment"), png.indexOf("IDAT"));
        const QImage decoded = decodedPng(png);
        EXPECT_EQ(decoded.text(QStringLiteral("Comment")), QStringLiteral("hello"));
        EXPECT_EQ(decoded.convertToFormat(QImage::Format_RGB32), picture);
    }
}

// Each band's chunk holds a part of the stream that inflates on its own and ends between two blocks,
// whole rows of it, so that a reader can take the chunks in parallel: noise, drawings, a tiled
// picture (whose bands are searched for repeats) and pictures with a palette of 8 bits and of 4,
// and black and white in 1 bit, alike.
TEST(ParallelPngEncoder, EveryBandInflatesOnItsOwn)
{
    QImage blackAndWhite(6000, 3000, QImage::Format_Grayscale8);
    for (int y = 0; y < blackAndWhite.height(); ++y)
        for (int x = 0; x < blackAndWhite.width(); ++x)
            blackAndWhite.scanLine(y)[x] = (x / 9 + y / 7) % 4 == 0 ? 0 : 255;
    for (const QImage& picture :
        { mixedPicture(1024, 1366, QImage::Format_RGB32, false), gradientImage(1500, 1500), tiledNoiseImage(1500, 1400),
            fewColoursImage(2400, 1800, 64, true), fewColoursImage(2400, 1800, 12, false), blackAndWhite }) {
        const std::optional<QByteArray> png = ParallelPngEncoder::encode(picture, 3);
        ASSERT_TRUE(png);
        const QList<PngChunk> parts = pngChunks(*png, "IDAT");
        ASSERT_GE(parts.size(), 2);
        EXPECT_EQ(core::PngReadBack::decodes(*png), std::optional<bool>(true));
        EXPECT_TRUE(samePixels(decodedPng(*png), picture));
        // Bits a pixel: one sample of a palette or of grey, three of RGB.
        const int colourType = png->at(25);
        const std::size_t bits = std::size_t(png->at(24)) * (colourType == 2 ? 3 : 1);
        const std::size_t lineBytes = (std::size_t(picture.width()) * bits + 7) / 8 + 1;
        std::size_t rows = 0;
        for (qsizetype i = 0; i < parts.size(); ++i) {
            const bool first = i == 0, last = i + 1 == parts.size();
            z_stream stream {};
            ASSERT_EQ(inflateInit2(&stream, -MAX_WBITS), Z_OK);
            QByteArray out(8 * 1024 * 1024, Qt::Uninitialized);
            stream.next_in
                = reinterpret_cast<Bytef*>(const_cast<char*>(png->constData()) + parts[i].data() + (first ? 2 : 0));
            stream.avail_in = uInt(parts[i].length - (first ? 2 : 0) - (last ? 4 : 0));
            stream.next_out = reinterpret_cast<Bytef*>(out.data());
            stream.avail_out = uInt(out.size());
            const int result = inflate(&stream, Z_SYNC_FLUSH);
            EXPECT_EQ(result, last ? Z_STREAM_END : Z_OK) << i;
            EXPECT_EQ(stream.avail_in, 0u) << i;
            // Between blocks, on a byte boundary.
            if (!last) {
                EXPECT_EQ(stream.data_type & (128 | 7), 128) << i;
            }
            EXPECT_EQ(stream.total_out % lineBytes, 0u) << i;
            rows += stream.total_out / lineBytes;
            inflateEnd(&stream);
        }
        EXPECT_EQ(rows, std::size_t(picture.height()));
    }
}

// The palette, its transparency and every pixel's entry come out the same whatever the threads.
TEST(ParallelPngEncoder, APictureOfFewColoursHasTheSamePaletteWhateverTheThreads)
{
    const QImage picture = fewColoursImage(2400, 1800, 100, true);
    const std::optional<QByteArray> alone = ParallelPngEncoder::encode(picture, 1);
    const std::optional<QByteArray> shared = ParallelPngEncoder::encode(picture, 7);
    ASSERT_TRUE(alone && shared);
    EXPECT_EQ(*alone, *shared);
    EXPECT_EQ(int(shared->at(25)), 3);
    EXPECT_EQ(core::PngReadBack::decodes(*shared), std::optional<bool>(true));
    EXPECT_TRUE(samePixels(decodedPng(*shared), picture));
}

TEST(ParallelPngEncoder, NothingForANullPicture)
{
    EXPECT_FALSE(ParallelPngEncoder::encode(QImage()).has_value());
}

} // namespace
} // namespace mervane::test
