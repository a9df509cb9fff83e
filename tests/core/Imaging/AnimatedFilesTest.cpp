// GIF and WebP files through the decoder front and the thumbnails: frames are counted by the
// program's own walks, a walk that fails leaves a still picture, and an animation too large to
// play within the memory limit of one animation is refused before anything of its size exists.
#include "ImageFixtures.h"

#include "core/Imaging/GetImageModel.h"
#include "core/Imaging/GetThumbnails.h"
#include "core/Imaging/ImageAnalyzer.h"
#include "core/Imaging/MagickSafety.h"
#include "tests/support/GifWriter.h"
#include "tests/support/WebpWriter.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace mervane;
using namespace mervane::core;
using mervane::test::GifFrameLayout;
using mervane::test::GifLayout;

namespace {

// A GIF whose frames cover the whole screen in one colour each (red, green, red ...).
QByteArray solidGif(int width, int height, int frames)
{
    GifLayout layout;
    layout.width = width;
    layout.height = height;
    layout.globalTable = { qRgb(255, 0, 0), qRgb(0, 255, 0) };
    for (int i = 0; i < frames; ++i) {
        GifFrameLayout frame;
        frame.width = width;
        frame.height = height;
        frame.delay = 10;
        frame.minimumCodeSize = 2;
        frame.rawData = test::subBlocks(test::lzwEncodeGrowing(std::vector<int>(size_t(width) * height, i % 2), 2));
        layout.frames.push_back(frame);
    }
    return test::writeGif(layout);
}

class AnimatedFilesTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { configureImageMagickLimits(); }
    test::TempFolder folder;
};

TEST_F(AnimatedFilesTest, WideAndTallGifsAreShownAndGiveThumbnails)
{
    // Sides that the system's ImageMagick policy refuses (above 16,000 pixels), valid for GIF.
    const struct
    {
        const char* name;
        int width;
        int height;
        int frames;
        ImageType type;
    } cases[] = {
        { "wide.gif", 20000, 2, 2, ImageType::AnimatedGif },
        { "tall.gif", 2, 17000, 1, ImageType::Bitmap },
        { "tall-animated.gif", 2, 17000, 3, ImageType::AnimatedGif },
    };
    for (const auto& c : cases) {
        const QString path = folder.write(QLatin1String(c.name), solidGif(c.width, c.height, c.frames));
        const ImageModelPtr model = GetImageModel::getImageModel(QFileInfo(path));
        EXPECT_EQ(model->Type, c.type) << c.name;
        EXPECT_EQ(model->Format.value_or(QString()), QLatin1String("GIF")) << c.name;
        EXPECT_EQ(model->Image.size(), QSize(c.width, c.height)) << c.name;
        if (!model->Image.isNull()) {
            EXPECT_EQ(model->Image.pixel(0, 0), qRgb(255, 0, 0)) << c.name;
        }
        EXPECT_EQ(ImageAnalyzer::GetImageFrames(path), c.frames) << c.name;
        const QImage thumb = GetThumbnails::getThumb(QFileInfo(path), 2);
        EXPECT_EQ(thumb.height(), 2) << c.name;
        EXPECT_FALSE(thumb.isNull()) << c.name;
    }
}

TEST_F(AnimatedFilesTest, AGifWhoseFrameWalkFailsIsAStill)
{
    // Cut after its first frame: the walk finds no trailer, the first frame is whole.
    const QByteArray whole = solidGif(40, 30, 3);
    const QByteArray first = solidGif(40, 30, 1);
    const QString path = folder.write(QStringLiteral("cut.gif"), whole.left(first.size() - 1));
    const ImageModelPtr model = GetImageModel::getImageModel(QFileInfo(path));
    EXPECT_EQ(model->Type, ImageType::Bitmap);
    EXPECT_EQ(model->Format.value_or(QString()), QLatin1String("GIF"));
    EXPECT_EQ(model->Image.size(), QSize(40, 30));
    EXPECT_EQ(ImageAnalyzer::GetImageFrames(path), 0);
    EXPECT_EQ(GetThumbnails::getThumb(QFileInfo(path), 15).size(), QSize(20, 15));
}

TEST_F(AnimatedFilesTest, AnAnimationTooLargeToPlayIsRefusedBeforeItIsDecoded)
{
    QImage dot(1, 1, QImage::Format_ARGB32);
    dot.fill(Qt::red);
    // A few hundred bytes that announce a 16384 x 16384 canvas: decoding its first frame alone
    // would take two canvases of 1 GiB.
    const QString bomb
        = folder.write(QStringLiteral("bomb.webp"), test::animatedWebp(QSize(16384, 16384), { dot, dot }));
    ASSERT_LT(QFileInfo(bomb).size(), 400);
    const ImageModelPtr refused = GetImageModel::getImageModel(QFileInfo(bomb));
    EXPECT_EQ(refused->Type, ImageType::Invalid);
    EXPECT_TRUE(refused->Image.isNull());

    // A GIF screen of 11000 x 11000 needs 10 bytes a pixel to play: refused as an animation.
    GifLayout layout;
    layout.width = 11000;
    layout.height = 11000;
    layout.globalTable = { qRgb(255, 0, 0), qRgb(0, 255, 0) };
    for (int i = 0; i < 2; ++i) {
        GifFrameLayout frame;
        frame.indexes = { i };
        layout.frames.push_back(frame);
    }
    const QString gif = folder.write(QStringLiteral("bomb.gif"), test::writeGif(layout));
    EXPECT_EQ(GetImageModel::getImageModel(QFileInfo(gif))->Type, ImageType::Invalid);

    // The same frames on a canvas of their own size play.
    const QString small = folder.write(QStringLiteral("small.webp"), test::animatedWebp(QSize(1, 1), { dot, dot }));
    const ImageModelPtr played = GetImageModel::getImageModel(QFileInfo(small));
    EXPECT_EQ(played->Type, ImageType::AnimatedWebp);
    EXPECT_EQ(played->Image.size(), QSize(1, 1));
}

} // namespace
