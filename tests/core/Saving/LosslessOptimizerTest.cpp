/*
 * Builds JPEG and PNG bytes in memory and checks that an optimiser gives back a smaller file with
 * the same decoded pixels, or reports none when the input is another format or a JPEG cut short.
 * The JPEG and PNG optimisers return a result whose bytes are compared with the input, while
 * LosslessOptimizer chooses by extension and replaces the bytes it is given. The PNG helpers store
 * a picture uncompressed, so that there is room to shrink, and reduce a file to a digest of its
 * pixels, so that packing does not count.
 */
#include "core/Saving/Optimizers/LosslessOptimizer.h"
#include "core/Imaging/MagickSetup.h"
#include "core/Saving/Optimizers/JpegHuffmanOptimizer.h"
#include "core/Saving/Optimizers/PngRecompressor.h"
#include "tests/core/Saving/SavingFixtures.h"

#include <Magick++.h>

#include <gtest/gtest.h>

using mervane::core::JpegHuffmanOptimizer;
using mervane::core::LosslessOptimizer;
using mervane::core::PngRecompressor;
using namespace mervane::test;

namespace {

// Inserts an APP1 segment right after the start-of-image marker.
QByteArray withApp1(const QByteArray& jpeg, const QByteArray& payload)
{
    // A JPEG segment's length counts its own two bytes but not the marker, high byte first: the
    // 16-byte payload used below gives 18, stored as 00 12.
    const int length = static_cast<int>(payload.size()) + 2;
    QByteArray segment("\xff\xe1", 2);
    segment.append(static_cast<char>(length >> 8));
    segment.append(static_cast<char>(length & 0xff));
    segment.append(payload);
    return jpeg.left(2) + segment + jpeg.mid(2);
}

TEST(JpegHuffmanOptimizerTest, KeepsPixelsAndMarkers)
{
    const QByteArray payload = QByteArrayLiteral("Exif\0\0MM\0*\0\0\0\x08\0\0");
    const QByteArray original = withApp1(encoded(gradientImage(320, 240), "jpg", 92), payload);

    const auto optimised = JpegHuffmanOptimizer::optimize(original);

    ASSERT_TRUE(optimised.isSmaller());
    EXPECT_LT(optimised.bytes.size(), original.size());
    EXPECT_TRUE(optimised.bytes.contains(payload));
    // JPEG is lossy, so the reference is the decoded original and not the gradient it was made
    // from.
    EXPECT_TRUE(samePixels(QImage::fromData(optimised.bytes), QImage::fromData(original)));
}

TEST(JpegHuffmanOptimizerTest, RefusesWhatIsNotAJpeg)
{
    EXPECT_FALSE(JpegHuffmanOptimizer::optimize(QByteArray()).isSmaller());
    EXPECT_FALSE(JpegHuffmanOptimizer::optimize(QByteArray("not a jpeg at all")).isSmaller());
    const QByteArray jpeg = encoded(gradientImage(64, 64), "jpg");
    // The first third still starts like a JPEG, so this input has to be refused for its missing
    // end, not for its leading bytes.
    EXPECT_FALSE(JpegHuffmanOptimizer::optimize(jpeg.left(jpeg.size() / 3)).isSmaller());
}

TEST(PngRecompressorTest, KeepsOnlyASmallerIdenticalImage)
{
    // Written without compression, so maximum compression must win.
    const QImage image = gradientImage(200, 150);
    const QByteArray loose = encoded(image, "png", 100);

    const auto smaller = PngRecompressor::optimize(loose);

    ASSERT_TRUE(smaller.isSmaller());
    EXPECT_LT(smaller.bytes.size(), loose.size());
    EXPECT_TRUE(samePixels(QImage::fromData(smaller.bytes), image));
    EXPECT_FALSE(PngRecompressor::optimize(QByteArray("not a png")).isSmaller());
}

// A PNG of each kind of picture data, stored without compression.
QByteArray loosePngOf(const char* colourType, const char* bitDepth, bool interlaced, bool opaque)
{
    mervane::core::ensureMagickInitialized();
    Magick::Image image(Magick::Geometry(37, 23), Magick::Color("white"));
    image.quiet(true);
    image.read("gradient:#102030-#f0a070");
    // The "!" forces the exact size whatever the proportions. A width of 37 is no multiple of
    // eight, so a 1-bit row takes five bytes with three bits left over, and a 4-bit row ends in
    // half a byte.
    image.resize(Magick::Geometry("37x23!"));
    if (!opaque) {
        image.matte(true);
        image.draw(Magick::DrawableFillColor(Magick::Color("#00ff0080")));
        image.draw(Magick::DrawableRectangle(5, 5, 20, 15));
    }
    // Colour types 0 and 4 are PNG's grey ones, so the picture is made grey before it is written,
    // keeping the alpha channel where there is one.
    if (colourType[0] == '0' || colourType[0] == '4')
        image.type(opaque ? Magick::GrayscaleType : Magick::GrayscaleMatteType);
    image.defineValue("png", "color-type", colourType);
    image.defineValue("png", "bit-depth", bitDepth);
    image.defineValue("png", "compression-level", "0");
    image.defineValue("png", "compression-filter", "0");
    image.interlaceType(interlaced ? Magick::PlaneInterlace : Magick::NoInterlace);
    Magick::Blob blob;
    image.write(&blob, "PNG");
    return QByteArray(static_cast<const char*>(blob.data()), qsizetype(blob.length()));
}

std::string pixelsOf(const QByteArray& png)
{
    Magick::Image image;
    image.read(Magick::Blob(png.constData(), std::size_t(png.size())));
    // Passing true recomputes the digest from the pixels; equal strings mean equal pixels, however
    // the two files are compressed.
    return image.signature(true);
}

TEST(PngRecompressorTest, EveryKindOfPictureDataComesBackTheSame)
{
    struct Case
    {
        const char* colourType;
        const char* bitDepth;
        bool interlaced;
        bool opaque;
    };
    const Case cases[] = {
        { "2", "8", false, true },
        { "2", "8", true, true },
        { "6", "16", false, false },
        { "6", "16", true, false },
        { "4", "8", true, false },
        { "0", "16", false, true },
        { "0", "1", true, true },
        { "0", "4", false, true },
        { "3", "8", true, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("colour type ") + c.colourType + ", " + c.bitDepth + " bits"
            + (c.interlaced ? ", interlaced" : ""));
        const QByteArray loose = loosePngOf(c.colourType, c.bitDepth, c.interlaced, c.opaque);
        // Checks that the encoder obeyed the requested settings, or a case would test another kind
        // of PNG. After the 8-byte signature come the chunk's length and type, then width and
        // height, four bytes each: depth is at 24, colour type at 25, interlacing at 28.
        ASSERT_EQ(int(loose[24]), std::atoi(c.bitDepth));
        ASSERT_EQ(int(loose[25]), std::atoi(c.colourType));
        ASSERT_EQ(int(loose[28]), c.interlaced ? 1 : 0);
        const auto smaller = PngRecompressor::optimize(loose);
        ASSERT_TRUE(smaller.isSmaller());
        EXPECT_LT(smaller.bytes.size(), loose.size());
        EXPECT_EQ(pixelsOf(smaller.bytes), pixelsOf(loose));
        // Only the picture data changed: the header says the same.
        EXPECT_EQ(smaller.bytes.mid(8, 33), loose.mid(8, 33));
        // Once optimised, nothing smaller is found.
        EXPECT_EQ(PngRecompressor::optimize(smaller.bytes).verdict, mervane::core::OptimizedFile::Verdict::NotSmaller);
    }
}

TEST(LosslessOptimizerTest, OtherFormatsAreLeftAsTheyAre)
{
    QByteArray bmp = encoded(gradientImage(30, 30), "bmp");
    const QByteArray before = bmp;
    EXPECT_FALSE(LosslessOptimizer::optimize(bmp, QStringLiteral(".bmp")));
    EXPECT_EQ(bmp, before);

    QByteArray jpeg = encoded(gradientImage(100, 100), "jpg", 95);
    const qsizetype jpegSize = jpeg.size();
    // The upper-case extension must select the JPEG optimiser as well.
    EXPECT_TRUE(LosslessOptimizer::optimize(jpeg, QStringLiteral(".JPG")));
    EXPECT_LT(jpeg.size(), jpegSize);
}

} // namespace
