#include "core/Saving/LosslessOptimizer.h"
#include "core/Saving/JpegHuffmanOptimizer.h"
#include "core/Saving/PngRecompressor.h"
#include "tests/core/Saving/SavingFixtures.h"

#include <gtest/gtest.h>

using mervane::core::JpegHuffmanOptimizer;
using mervane::core::LosslessOptimizer;
using mervane::core::PngRecompressor;
using namespace mervane::test;

namespace {

// Inserts an APP1 segment right after the start-of-image marker.
QByteArray withApp1(const QByteArray& jpeg, const QByteArray& payload)
{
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

    ASSERT_TRUE(optimised);
    EXPECT_LT(optimised->size(), original.size());
    EXPECT_TRUE(optimised->contains(payload));
    EXPECT_TRUE(samePixels(QImage::fromData(*optimised), QImage::fromData(original)));
}

TEST(JpegHuffmanOptimizerTest, RefusesWhatIsNotAJpeg)
{
    EXPECT_FALSE(JpegHuffmanOptimizer::optimize(QByteArray()));
    EXPECT_FALSE(JpegHuffmanOptimizer::optimize(QByteArray("not a jpeg at all")));
    const QByteArray jpeg = encoded(gradientImage(64, 64), "jpg");
    EXPECT_FALSE(JpegHuffmanOptimizer::optimize(jpeg.left(jpeg.size() / 3)));
}

TEST(PngRecompressorTest, KeepsOnlyASmallerIdenticalImage)
{
    // Written without compression, so maximum compression must win.
    const QImage image = gradientImage(200, 150);
    const QByteArray loose = encoded(image, "png", 100);

    const auto smaller = PngRecompressor::optimize(loose);

    ASSERT_TRUE(smaller);
    EXPECT_LT(smaller->size(), loose.size());
    EXPECT_TRUE(samePixels(QImage::fromData(*smaller), image));
    EXPECT_FALSE(PngRecompressor::optimize(QByteArray("not a png")));
}

TEST(LosslessOptimizerTest, OtherFormatsAreLeftAsTheyAre)
{
    QByteArray bmp = encoded(gradientImage(30, 30), "bmp");
    const QByteArray before = bmp;
    EXPECT_FALSE(LosslessOptimizer::optimize(bmp, QStringLiteral(".bmp")));
    EXPECT_EQ(bmp, before);

    QByteArray jpeg = encoded(gradientImage(100, 100), "jpg", 95);
    const qsizetype jpegSize = jpeg.size();
    EXPECT_TRUE(LosslessOptimizer::optimize(jpeg, QStringLiteral(".JPG")));
    EXPECT_LT(jpeg.size(), jpegSize);
}

} // namespace
