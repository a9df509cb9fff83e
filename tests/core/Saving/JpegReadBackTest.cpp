#include "core/Saving/Jpeg/JpegReadBack.h"
#include "tests/core/Saving/SavingFixtures.h"
#include "tests/support/JpegBytes.h"

#include <gtest/gtest.h>

namespace mervane::test {
namespace {

using core::JpegReadBack;

// Where the entropy-coded data of a baseline JPEG starts: after the start-of-scan segment.
qsizetype scanDataStart(const QByteArray& jpeg)
{
    const qsizetype sos = jpeg.indexOf("\xFF\xDA");
    const int length = (uchar(jpeg[sos + 2]) << 8) | uchar(jpeg[sos + 3]);
    return sos + 2 + length;
}

TEST(JpegReadBack, AcceptsWholeStreams)
{
    const QImage picture = gradientImage(200, 120);
    EXPECT_TRUE(JpegReadBack::decodes(test::jpegBytes(picture)));
    EXPECT_TRUE(JpegReadBack::decodes(test::jpegBytes(picture, true)));
    EXPECT_TRUE(JpegReadBack::decodes(test::jpegBytes(picture.convertToFormat(QImage::Format_Grayscale8))));
    // Smaller than the eighth the check reduces to.
    EXPECT_TRUE(JpegReadBack::decodes(test::jpegBytes(gradientImage(3, 2))));
}

TEST(JpegReadBack, RefusesStreamsThatEndEarly)
{
    const QByteArray whole = test::jpegBytes(gradientImage(200, 120));
    for (const double kept : { 0.98, 0.75, 0.5 })
        EXPECT_FALSE(JpegReadBack::decodes(whole.left(qsizetype(whole.size() * kept)))) << kept;
    // The headers alone.
    EXPECT_FALSE(JpegReadBack::decodes(whole.left(scanDataStart(whole))));
    // Progressive streams end early in a later scan.
    const QByteArray progressive = test::jpegBytes(gradientImage(200, 120), true);
    EXPECT_FALSE(JpegReadBack::decodes(progressive.left(progressive.size() * 3 / 4)));
}

TEST(JpegReadBack, RefusesCorruptData)
{
    QByteArray damaged = test::jpegBytes(gradientImage(200, 120));
    // A marker in the middle of the entropy-coded data.
    const qsizetype middle = scanDataStart(damaged) + (damaged.size() - scanDataStart(damaged)) / 2;
    damaged.insert(middle, QByteArray("\xFF\xD0\x12\x34\x56", 5));
    EXPECT_FALSE(JpegReadBack::decodes(damaged));
}

TEST(JpegReadBack, RefusesWhatIsNoJpeg)
{
    EXPECT_FALSE(JpegReadBack::decodes(QByteArray()));
    EXPECT_FALSE(JpegReadBack::decodes(QByteArray("\xFF\xD8\xFF", 3)));
    EXPECT_FALSE(JpegReadBack::decodes(encoded(gradientImage(20, 20), "png")));
    EXPECT_FALSE(JpegReadBack::looksLikeJpeg(encoded(gradientImage(20, 20), "png")));
}

} // namespace
} // namespace mervane::test
