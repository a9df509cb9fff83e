/*
 * Exercises the static buffer pool of JpegDecoderBuffers through the images it hands out. The pool
 * outlives a single test, so the fixture empties it before and after each one and installs
 * countAdvice to count how often a fresh large buffer is advised. A buffer goes back to the pool
 * when the last QImage sharing it is gone, so inner scopes and assignments of QImage() decide when
 * that happens. The last test goes through JpegDecoder and checks that old pixels in a reused
 * buffer do not show.
 */
#include "core/Imaging/JpegDecoderBuffers.h"
#include "core/Imaging/JpegDecoder.h"
#include "tests/support/TestFolders.h"

#include <QBuffer>
#include <QImageWriter>

#include <gtest/gtest.h>

#include <atomic>

using namespace mervane::core;

namespace {

// countAdvice gets only the buffer's address and size, so its count has to live at file scope.
std::atomic<int> s_advised { 0 };
void countAdvice(void*, std::size_t)
{
    ++s_advised;
}

class JpegDecoderBuffersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Empty the pool first: a buffer kept from an earlier test would be reused without advice
        // and upset the counts.
        JpegDecoderBuffers::releaseKeptBuffers();
        s_advised = 0;
        JpegDecoderBuffers::setLargeBufferAdvice(&countAdvice);
    }
    void TearDown() override
    {
        JpegDecoderBuffers::setLargeBufferAdvice(nullptr);
        JpegDecoderBuffers::releaseKeptBuffers();
    }
};

} // namespace

TEST_F(JpegDecoderBuffersTest, LargeBuffersAreAlignedAdvisedAndReused)
{
    const uchar* first = nullptr;
    {
        QImage image = JpegDecoderBuffers::allocate(2000, 1500, QImage::Format_RGB32);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.bytesPerLine(), 8000);
        first = image.constBits();
        EXPECT_EQ(reinterpret_cast<quintptr>(first) % JpegDecoderBuffers::Alignment, 0U);
        image.fill(Qt::red);
        EXPECT_EQ(image.pixel(1999, 1499), qRgb(255, 0, 0));
    }
    EXPECT_EQ(s_advised, 1);
    EXPECT_EQ(JpegDecoderBuffers::keptBufferCount(), 1U);
    // The next picture of about that size takes the kept buffer: no new allocation, no new advice.
    QImage second = JpegDecoderBuffers::allocate(1990, 1500, QImage::Format_RGB32);
    // 1990 x 4 x 1500 is 11,940,000 bytes, which fits the kept 12,000,000. The same address proves
    // the reuse.
    EXPECT_EQ(second.constBits(), first);
    EXPECT_EQ(s_advised, 1);
    EXPECT_EQ(JpegDecoderBuffers::keptBufferCount(), 0U);
    // A much smaller picture does not hold a large buffer.
    QImage other = JpegDecoderBuffers::allocate(2000, 1500, QImage::Format_RGB32);
    // Until here second held the first buffer, so other needed a new one (advice two). Now the
    // first is kept again, yet 1500 x 1500 takes 9,000,000 bytes and gets its own (advice three).
    second = QImage();
    QImage smaller = JpegDecoderBuffers::allocate(1500, 1500, QImage::Format_RGB32);
    EXPECT_NE(smaller.constBits(), first);
    EXPECT_EQ(s_advised, 3);
}

TEST_F(JpegDecoderBuffersTest, CopiesKeepTheBufferAlive)
{
    QImage copy;
    {
        QImage image = JpegDecoderBuffers::allocate(2000, 1500, QImage::Format_RGB32);
        image.fill(Qt::blue);
        copy = image;
    }
    // The image is gone but copy shares its pixels, so the buffer must not be offered for reuse
    // yet.
    EXPECT_EQ(JpegDecoderBuffers::keptBufferCount(), 0U);
    EXPECT_EQ(copy.pixel(10, 10), qRgb(0, 0, 255));
    copy = QImage();
    EXPECT_EQ(JpegDecoderBuffers::keptBufferCount(), 1U);
}

TEST_F(JpegDecoderBuffersTest, AtMostTwoBuffersAreKept)
{
    {
        QImage a = JpegDecoderBuffers::allocate(2000, 1500, QImage::Format_RGB32);
        QImage b = JpegDecoderBuffers::allocate(2000, 1500, QImage::Format_RGB32);
        QImage c = JpegDecoderBuffers::allocate(2000, 1500, QImage::Format_RGB32);
    }
    // All three images were alive together and so had three separate buffers; the third one
    // returned is not kept.
    EXPECT_EQ(JpegDecoderBuffers::keptBufferCount(), 2U);
}

TEST_F(JpegDecoderBuffersTest, FullSizePicturesDoNotKeepTheirBuffers)
{
    {
        // 6000 x 4000 at 32 bits: 96 MB, far more than a display copy takes.
        QImage photo = JpegDecoderBuffers::allocate(6000, 4000, QImage::Format_RGB32);
        ASSERT_FALSE(photo.isNull());
    }
    EXPECT_EQ(JpegDecoderBuffers::keptBufferCount(), 0U);
}

TEST_F(JpegDecoderBuffersTest, SmallPicturesAreOrdinaryImages)
{
    QImage image = JpegDecoderBuffers::allocate(100, 100, QImage::Format_Grayscale8);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.format(), QImage::Format_Grayscale8);
    EXPECT_EQ(s_advised, 0);
    EXPECT_TRUE(JpegDecoderBuffers::allocate(0, 10, QImage::Format_RGB32).isNull());
}

TEST_F(JpegDecoderBuffersTest, DecodedPictureIsTheSameFromAReusedBuffer)
{
    mervane::test::TempFolder folder;
    QImage source(2400, 1200, QImage::Format_RGB32);
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
            source.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
    const QString path = folder.path() + QStringLiteral("/pattern.jpg");
    QImageWriter writer(path);
    writer.setQuality(95);
    ASSERT_TRUE(writer.write(source));
    const QImage first = JpegDecoder::decode(path);
    // copy() is deep: the expected pixels stay in memory of their own, whatever is written to
    // pooled buffers later.
    const QImage firstCopy = first.copy();
    // Fill the kept buffer with other pixels, give it back, decode again into it.
    {
        QImage scratch = JpegDecoderBuffers::allocate(2400, 1200, QImage::Format_RGB32);
        scratch.fill(Qt::green);
    }
    const QImage second = JpegDecoder::decode(path);
    EXPECT_EQ(second, firstCopy);
}
