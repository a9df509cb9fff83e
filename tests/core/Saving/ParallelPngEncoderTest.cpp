#include "core/Saving/ParallelPngEncoder.h"
#include "core/Saving/PngReadBack.h"
#include "tests/core/Saving/SavingFixtures.h"

#include <QBuffer>
#include <QImageReader>
#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace mervane::test {
namespace {

using core::ParallelPngEncoder;

QImage decodedPng(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    reader.setAllocationLimit(0);
    return reader.read();
}

// Noise with smooth stretches, so that every filter type wins somewhere.
QImage mixedPicture(int width, int height, QImage::Format format, bool alpha)
{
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
};

class ParallelPng : public ::testing::TestWithParam<PngCase>
{ };

TEST_P(ParallelPng, DecodesToTheSamePixelsWhateverTheThreads)
{
    const PngCase& row = GetParam();
    const QImage picture = mixedPicture(row.width, row.height, row.format, row.alpha);
    const std::optional<QByteArray> alone = ParallelPngEncoder::encode(picture, 1);
    const std::optional<QByteArray> shared = ParallelPngEncoder::encode(picture, 4);
    ASSERT_TRUE(alone && shared);
    EXPECT_EQ(*alone, *shared);
    EXPECT_EQ(core::PngReadBack::decodes(*shared), std::optional<bool>(true));
    // Colour type: RGBA for pictures with an alpha channel, RGB otherwise.
    EXPECT_EQ(int(shared->at(25)), picture.hasAlphaChannel() ? 6 : 2);
    const QImage decoded = decodedPng(*shared);
    ASSERT_EQ(decoded.size(), picture.size());
    // A premultiplied picture is compared as it is stored: the file holds its unpremultiplied form.
    const QImage::Format compared = row.format == QImage::Format_ARGB32_Premultiplied
        ? QImage::Format_ARGB32_Premultiplied
        : QImage::Format_ARGB32;
    EXPECT_TRUE(samePixels(decoded.convertToFormat(compared).convertToFormat(QImage::Format_ARGB32),
        picture.convertToFormat(compared).convertToFormat(QImage::Format_ARGB32)));
}

const PngCase pngCases[] = {
    { "OnePixel", 1, 1, QImage::Format_RGB32, false },
    { "NarrowerThanAPixelGroup", 3, 2, QImage::Format_RGB32, false },
    { "OddWidth", 97, 31, QImage::Format_RGB32, false },
    // More than one band of about 2 MB, and a last band of a single row.
    { "ManyBands", 1024, 1366, QImage::Format_RGB32, false },
    { "Transparency", 129, 77, QImage::Format_ARGB32, true },
    { "PremultipliedManyBands", 900, 1200, QImage::Format_ARGB32_Premultiplied, true },
    { "OtherFormatsAreConverted", 50, 40, QImage::Format_RGB888, false },
    { "Grey", 64, 48, QImage::Format_Grayscale8, false },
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

TEST(ParallelPngEncoder, NothingForANullPicture)
{
    EXPECT_FALSE(ParallelPngEncoder::encode(QImage()).has_value());
}

} // namespace
} // namespace mervane::test
