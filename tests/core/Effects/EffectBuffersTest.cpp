// The pixel memory kept between effect runs: a picture's buffer comes back when its last copy goes
// (from any thread), is handed out again for the same size, stays within its limit and is freed on
// release.
#include "core/Effects/EffectBuffers.h"

#include <gtest/gtest.h>

#include <QtConcurrent/QtConcurrentRun>

#include <vector>

namespace effect_buffers_test {

using mervane::core::EffectBuffers;

class EffectBuffersTest : public testing::Test
{
protected:
    void SetUp() override { EffectBuffers::release(); }
    void TearDown() override { EffectBuffers::release(); }
};

TEST_F(EffectBuffersTest, ABufferComesBackAndIsHandedOutAgainForTheSameSize)
{
    const uchar* first = nullptr;
    {
        QImage image = EffectBuffers::image(QSize(64, 32), QImage::Format_RGB32);
        ASSERT_FALSE(image.isNull());
        image.fill(Qt::red);
        first = image.constBits();
        const QImage copy = image; // a shallow copy keeps the buffer
        image = QImage();
        EXPECT_EQ(EffectBuffers::keptBytes(), 0);
    }
    EXPECT_EQ(EffectBuffers::keptBytes(), 64 * 32 * 4);
    const QImage again = EffectBuffers::image(QSize(64, 32), QImage::Format_RGB32);
    EXPECT_EQ(again.constBits(), first);
    EXPECT_EQ(EffectBuffers::keptBytes(), 0);
    // Another size takes fresh memory.
    const QImage other = EffectBuffers::image(QSize(10, 10), QImage::Format_Grayscale8);
    EXPECT_NE(other.constBits(), first);
    EXPECT_EQ(other.bytesPerLine(), 12); // rows padded to 32 bits
}

TEST_F(EffectBuffersTest, ACopyHasThePicturesPixelsInItsOwnBuffer)
{
    QImage picture(17, 5, QImage::Format_ARGB32);
    picture.fill(QColor(10, 20, 30, 40));
    picture.setPixel(3, 2, qRgba(200, 100, 50, 255));
    QImage copy = EffectBuffers::copyOf(picture);
    EXPECT_EQ(copy, picture);
    copy.setPixel(3, 2, qRgba(0, 0, 0, 255));
    EXPECT_EQ(picture.pixel(3, 2), qRgba(200, 100, 50, 255));
}

TEST_F(EffectBuffersTest, BuffersComeBackFromOtherThreadsAndStayWithinTheirLimit)
{
    std::vector<QImage> pictures;
    for (int i = 0; i < 8; ++i)
        pictures.push_back(EffectBuffers::image(QSize(256, 256), QImage::Format_RGB32));
    // The last copies go on pool threads.
    QtConcurrent::run([moved = std::move(pictures)]() mutable { moved.clear(); }).waitForFinished();
    EXPECT_EQ(EffectBuffers::keptBytes(), 8 * 256 * 256 * 4);

    // A buffer beyond the limit is freed, not kept; the limit holds.
    {
        // 192 MB at 4 bytes a pixel (never written, so never touched).
        const QImage huge = EffectBuffers::image(QSize(8000, 6000), QImage::Format_RGB32);
        ASSERT_FALSE(huge.isNull());
    }
    EXPECT_LE(EffectBuffers::keptBytes(), EffectBuffers::MaxKeptBytes);
    EXPECT_EQ(EffectBuffers::keptBytes(), 8 * 256 * 256 * 4);
    EffectBuffers::release();
    EXPECT_EQ(EffectBuffers::keptBytes(), 0);
}

} // namespace effect_buffers_test
