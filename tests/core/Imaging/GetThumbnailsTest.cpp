// Thumbnails: decode to height, the EXIF thumbnail, the ImageMagick path, orientation applied.
#include "ImageFixtures.h"

#include "core/Imaging/GetThumbnails.h"
#include "core/Imaging/MagickSafety.h"
#include "tests/support/AddressSpaceLimit.h"
#include "tests/support/WebpWriter.h"

#include <QFileInfo>

#include <qcoro/qcorotask.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

using namespace mervane;
using namespace mervane::core;
using mervane::test::ImageFixtures;

namespace {

class GetThumbnailsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { configureImageMagickLimits(); }
    test::TempFolder folder;
    ImageFixtures fixtures { folder };
};

TEST_F(GetThumbnailsTest, pngIsDecodedToTheAskedHeight)
{
    const QString path = fixtures.qtFile("big.png", ImageFixtures::markedImage(4000, 3000), "png");
    const QImage thumb = GetThumbnails::getThumb(QFileInfo(path), 150);
    EXPECT_EQ(thumb.size(), QSize(200, 150));
    EXPECT_TRUE(test::isRed(thumb.pixel(5, 5)));
    EXPECT_NEAR(thumb.dotsPerMeterX() * 0.0254, 96.0, 0.1);
}

TEST_F(GetThumbnailsTest, aBase64TextGivesThePictureItHolds)
{
    // Bare and as a data link, as the viewer opens both.
    for (const bool dataUri : { false, true }) {
        const QString path = fixtures.base64File(dataUri ? QStringLiteral("link.b64") : QStringLiteral("bare.B64"),
            ImageFixtures::markedImage(400, 300), dataUri);
        const QImage thumb = GetThumbnails::getThumb(QFileInfo(path), 150);
        EXPECT_EQ(thumb.size(), QSize(200, 150)) << dataUri;
        EXPECT_TRUE(test::isRed(thumb.pixel(5, 5))) << dataUri;
        EXPECT_NEAR(thumb.dotsPerMeterX() * 0.0254, 96.0, 0.1);
    }
    // A text that holds no picture gives none.
    EXPECT_TRUE(
        GetThumbnails::getThumb(QFileInfo(folder.write(QStringLiteral("words.b64"), "no picture")), 150).isNull());
}

TEST_F(GetThumbnailsTest, missingFileGivesNone)
{
    EXPECT_TRUE(GetThumbnails::getThumb(QFileInfo(folder.filePath("missing.jpg")), 100).isNull());
    EXPECT_TRUE(GetThumbnails::GetSkBitmapThumb(std::nullopt, 100).isNull());
    EXPECT_TRUE(GetThumbnails::GetSkBitmapThumb(QFileInfo(folder.filePath("missing.jpg")), 100).isNull());
    EXPECT_TRUE(GetThumbnails::GetExifThumb(folder.filePath("missing.jpg")).isNull());
}

TEST_F(GetThumbnailsTest, tallEnoughExifThumbnailIsTakenAtItsOwnSize)
{
    // The picture is red, its EXIF thumbnail green and 160 high.
    const QImage exifThumb = ImageFixtures::solidImage(240, 160, QColor(0, 255, 0));
    const QString path = fixtures.jpegWithExif(
        "with-thumb.jpg", ImageFixtures::solidImage(1200, 800, QColor(255, 0, 0)), 1, exifThumb);
    const QImage small = GetThumbnails::getThumb(QFileInfo(path), 120);
    EXPECT_EQ(small.size(), QSize(240, 160));
    EXPECT_GT(qGreen(small.pixel(10, 10)), 200);
    // Taller than the EXIF thumbnail: the picture itself is decoded to the height.
    const QImage large = GetThumbnails::getThumb(QFileInfo(path), 420);
    EXPECT_EQ(large.size(), QSize(630, 420));
    EXPECT_TRUE(test::isRed(large.pixel(10, 10)));
    EXPECT_EQ(GetThumbnails::GetExifThumb(path).size(), QSize(240, 160));
}

TEST_F(GetThumbnailsTest, aTiffOfSeveralPagesShowsItsFirstPage)
{
    // Three pages of the same size, the later ones in the negated colours: the second directory is no
    // thumbnail of the first, whatever height is asked (at, below and above the pages' own).
    const QString path = fixtures.magickFile("pages.tif", ImageFixtures::markedImage(300, 200), "TIFF", 3);
    for (const std::uint32_t height : { 50U, 200U, 300U }) {
        const QImage thumb = GetThumbnails::getThumb(QFileInfo(path), height);
        ASSERT_EQ(thumb.height(), int(height)) << height;
        EXPECT_EQ(thumb.width(), int(height) * 3 / 2) << height;
        EXPECT_TRUE(test::isRed(thumb.pixel(2, 2))) << height;
        EXPECT_TRUE(test::isBlue(thumb.pixel(thumb.width() - 3, thumb.height() - 3))) << height;
    }
    // Nor is it the quick preview shown while the first page is decoded.
    EXPECT_TRUE(GetThumbnails::GetExifThumb(path).isNull());
}

TEST_F(GetThumbnailsTest, exifThumbnailIsTurnedByTheFilesOrientation)
{
    // Stored 60 wide and 40 high with orientation 6: upright it is 40 × 60.
    const QString path = fixtures.jpegWithExif(
        "turned-thumb.jpg", ImageFixtures::markedImage(600, 400), 6, ImageFixtures::markedImage(60, 40));
    const QImage thumb = GetThumbnails::GetExifThumb(path);
    EXPECT_EQ(thumb.size(), QSize(40, 60));
    // The stored top-left red block shows at the top right once turned clockwise.
    EXPECT_TRUE(test::isRed(thumb.pixel(37, 2)));
    EXPECT_TRUE(test::isBlue(thumb.pixel(2, 57)));
}

TEST_F(GetThumbnailsTest, theExifThumbnailsStoredHeightDecidesBeforeItIsTurned)
{
    // The picture is red, its EXIF thumbnail green, stored 240 wide and 160 high; orientations 5 to 8
    // turn both a quarter, so upright the thumbnail is 240 high.
    for (const int orientation : { 5, 6, 7, 8 }) {
        const QString path = fixtures.jpegWithExif(QStringLiteral("quarter-%1.jpg").arg(orientation),
            ImageFixtures::solidImage(1200, 800, QColor(255, 0, 0)), orientation,
            ImageFixtures::solidImage(240, 160, QColor(0, 255, 0)));
        // Asked at 200: the stored 160 is too low, so the picture itself is decoded (upright 800 x 1200).
        const QImage decoded = GetThumbnails::getThumb(QFileInfo(path), 200);
        EXPECT_EQ(decoded.size(), QSize(133, 200)) << orientation;
        EXPECT_TRUE(test::isRed(decoded.pixel(10, 10))) << orientation;
        // Asked at 150: the thumbnail is taken, then turned.
        const QImage embedded = GetThumbnails::getThumb(QFileInfo(path), 150);
        EXPECT_EQ(embedded.size(), QSize(160, 240)) << orientation;
        EXPECT_GT(qGreen(embedded.pixel(10, 10)), 200) << orientation;
    }
}

TEST_F(GetThumbnailsTest, jpegWithoutExifIsDecodedUprightToTheHeight)
{
    const QString plain = fixtures.qtFile("plain.jpg", ImageFixtures::markedImage(1200, 800), "jpeg");
    EXPECT_EQ(GetThumbnails::getThumb(QFileInfo(plain), 200).size(), QSize(300, 200));
    const QString turned = fixtures.jpegWithExif("turned.jpg", ImageFixtures::markedImage(1200, 800), 6);
    const QImage thumb = GetThumbnails::getThumb(QFileInfo(turned), 300);
    EXPECT_EQ(thumb.size(), QSize(200, 300));
    EXPECT_TRUE(test::isRed(thumb.pixel(190, 10)));
    EXPECT_TRUE(test::isBlue(thumb.pixel(10, 290)));
}

TEST_F(GetThumbnailsTest, formatsOutsideQtGoThroughTheirOwnReaders)
{
    struct Row
    {
        const char* name;
        std::function<QString()> make;
    };
    const QImage marked = ImageFixtures::markedImage(300, 200);
    const Row rows[] = {
        { "psd", [&] { return fixtures.magickFile("a.psd", marked, "PSD"); } },
        { "tga", [&] { return fixtures.magickFile("a.tga", marked, "TGA"); } },
        { "heic", [&] { return fixtures.magickFile("a.heic", marked, "HEIC"); } },
        { "jxl", [&] { return fixtures.jxlFile("a.jxl", marked); } },
        { "gif", [&] { return fixtures.magickFile("a.gif", marked, "GIF", 3); } },
        { "webp", [&] { return fixtures.qtFile("a.webp", marked, "webp"); } },
        { "dng", [&] { return fixtures.dngFile("a.dng", 300, 200, 1); } },
    };
    for (const Row& row : rows) {
        const QImage thumb = GetThumbnails::getThumb(QFileInfo(row.make()), 100);
        EXPECT_EQ(thumb.size(), QSize(150, 100)) << row.name;
        if (!thumb.isNull()) {
            EXPECT_TRUE(test::isRed(thumb.pixel(5, 5))) << row.name;
        }
    }
}

TEST_F(GetThumbnailsTest, everyRouteTurnsTheThumbnailUpright)
{
    // Stored 300 × 200 with orientation 6: upright 200 × 300, the stored top-left marker at the top right.
    const QImage stored = ImageFixtures::markedImage(300, 200);
    struct Row
    {
        const char* name;
        std::function<QString()> make;
        bool checkMarker;
    };
    const auto turned = [](const QString& path) {
        ImageFixtures::setOrientation(path, 6);
        return path;
    };
    const Row rows[] = {
        { "png", [&] { return turned(fixtures.qtFile("o6.png", stored, "png")); }, true },
        { "webp", [&] { return turned(fixtures.qtFile("o6.webp", stored, "webp")); }, true },
        { "tiff", [&] { return turned(fixtures.qtFile("o6.tif", stored, "tiff")); }, true },
        { "psd", [&] { return turned(fixtures.magickFile("o6.psd", stored, "PSD")); }, true },
        { "jxl", [&] { return fixtures.jxlFile("o6.jxl", stored, 6); }, true },
        { "dng", [&] { return fixtures.dngFile("o6.dng", 300, 200, 6); }, false },
    };
    for (const Row& row : rows) {
        const QImage thumb = GetThumbnails::getThumb(QFileInfo(row.make()), 150);
        ASSERT_EQ(thumb.size(), QSize(100, 150)) << row.name;
        if (row.checkMarker) {
            EXPECT_TRUE(test::isRed(thumb.pixel(95, 5))) << row.name;
            EXPECT_TRUE(test::isBlue(thumb.pixel(5, 145))) << row.name;
        }
    }
}

TEST_F(GetThumbnailsTest, svgGivesNone)
{
    const QString path = fixtures.svgFile("a.svg", 100, 100, false);
    EXPECT_TRUE(GetThumbnails::getThumb(QFileInfo(path), 50).isNull());
}

TEST_F(GetThumbnailsTest, pngWithoutExifHasNoExifThumbnail)
{
    const QString path = fixtures.qtFile("a.png", ImageFixtures::markedImage(30, 20), "png");
    EXPECT_TRUE(GetThumbnails::GetExifThumb(path).isNull());
}

TEST_F(GetThumbnailsTest, aThinStripAskedTallGivesNoThumbnailInsteadOfAHugeOne)
{
    // 20000 x 1 at 150 pixels high would be 3 000 000 pixels wide: past the allocation limit.
    const QImage strip = ImageFixtures::solidImage(20000, 1, QColor(255, 0, 0));
    for (const char* format : { "png", "jpeg" }) {
        const QString path = fixtures.qtFile(QStringLiteral("strip.") + QLatin1String(format), strip, format);
        EXPECT_TRUE(GetThumbnails::getThumb(QFileInfo(path), 150).isNull()) << format;
        // Within the limit the same strip still gives its thumbnail.
        EXPECT_EQ(GetThumbnails::getThumb(QFileInfo(path), 2).size(), QSize(40000, 2)) << format;
    }
}

TEST_F(GetThumbnailsTest, anAnimatedWebpGivesItsFirstFrameInPlaceOnItsCanvas)
{
    // A red frame on the left half of the canvas, then a green one.
    QImage red(100, 100, QImage::Format_ARGB32);
    red.fill(QColor(255, 0, 0));
    QImage green = red;
    green.fill(QColor(0, 255, 0));
    const QString path = folder.write(QStringLiteral("anim.webp"), test::animatedWebp(QSize(200, 100), { red, green }));
    const QImage thumb = GetThumbnails::getThumb(QFileInfo(path), 50);
    ASSERT_EQ(thumb.size(), QSize(100, 50));
    EXPECT_TRUE(test::isRed(thumb.pixel(10, 25)));
    EXPECT_TRUE(test::isRed(thumb.pixel(45, 25)));
    EXPECT_EQ(qAlpha(thumb.pixel(75, 25)), 0) << "the canvas beyond the first frame is transparent";
}

TEST_F(GetThumbnailsTest, anAnimatedWebpThumbnailNeedsNoCanvasOfTheAnnouncedSize)
{
    // A few hundred bytes announcing a 16384 x 16384 canvas (1 GiB a canvas): the thumbnail is made
    // within a small fraction of that.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    QImage dot(64, 64, QImage::Format_ARGB32);
    dot.fill(QColor(255, 0, 0));
    const QString path
        = folder.write(QStringLiteral("bomb.webp"), test::animatedWebp(QSize(16384, 16384), { dot, dot }));
    EXPECT_EXIT(
        {
            test::limitAddressSpaceGrowth(rlim_t(256) << 20);
            const QImage thumb = GetThumbnails::getThumb(QFileInfo(path), 128);
            std::_Exit(
                thumb.size() == QSize(128, 128) && test::isRed(thumb.pixel(0, 0)) && qAlpha(thumb.pixel(127, 127)) == 0
                    ? 0
                    : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(GetThumbnailsTest, asyncFormGivesTheThumbnail)
{
    const QString path = fixtures.qtFile("a.png", ImageFixtures::markedImage(400, 300), "png");
    const QImage thumb = QCoro::waitFor(GetThumbnails::GetThumbAsync(QFileInfo(path), 30));
    EXPECT_EQ(thumb.size(), QSize(40, 30));
}

} // namespace
