// The gallery's thumbnail maker on good and bad files: a picture at the asked height with the file's
// length and date, and for broken, empty, huge-canvas, missing and folder entries no picture and no
// failure.
#include "ImageFixtures.h"

#include "core/Gallery/ThumbnailMaker.h"
#include "core/Imaging/MagickSafety.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace mervane;
using mervane::test::ImageFixtures;

namespace {

// Runs the thumbnail maker on files written into a temporary folder and compares the result's
// picture, path, length and date with the file itself. Scaling is checked through exact sizes,
// colour through the middle pixel of flat pictures. Bad input is expected to come back as a null
// picture in an otherwise filled result, not as an exception. Each test has a maker of its own,
// but within a test the same one serves all requests, so a bad file must not spoil a later good
// one.
class ThumbnailMakerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { core::configureImageMagickLimits(); }

    core::ThumbnailResult make(const QString& path, std::uint32_t height = 64)
    {
        // A default-constructed token has no stop source behind it, so these requests can never be
        // cancelled.
        return maker.Make(path, height, std::stop_token());
    }

    test::TempFolder folder;
    ImageFixtures fixtures { folder };
    core::ThumbnailMaker maker;
};

TEST_F(ThumbnailMakerTest, aPhotoGivesItsPictureLengthAndDate)
{
    const QString path = fixtures.qtFile("photo.jpg", ImageFixtures::markedImage(1200, 800), "jpeg");
    const core::ThumbnailResult result = make(path, 96);
    EXPECT_EQ(result.Path, path);
    EXPECT_EQ(result.Height, 96u);
    // The width follows from the proportions: 1200 x 96 / 800 = 144.
    EXPECT_EQ(result.Image.size(), QSize(144, 96));
    EXPECT_EQ(result.Size, QFileInfo(path).size());
    // Both sides must be in UTC, as QDateTime carries its time zone.
    EXPECT_EQ(result.LastWrite, QFileInfo(path).lastModified().toUTC());
}

TEST_F(ThumbnailMakerTest, aPaletteFileGivesA32BitPictureInItsColourAtEveryHeight)
{
    // Flat pictures as image tools store them: a palette of two colours, in 8 and in 1 bit per pixel.
    QImage flat(480, 320, QImage::Format_Indexed8);
    // Entry 0 is the colour to be found again and entry 1 is black, so a reader that mixes up the
    // indexes or drops the palette shows at once.
    flat.setColorTable({ qRgb(0xc0, 0x20, 0xc0), qRgb(0, 0, 0) });
    flat.fill(0);
    QImage mono(480, 320, QImage::Format_Mono);
    mono.setColorTable({ qRgb(0xc0, 0x20, 0xc0), qRgb(0, 0, 0) });
    mono.fill(0);
    for (const QString& path : { fixtures.qtFile("flat.png", flat, "png"), fixtures.qtFile("mono.png", mono, "png") })
        for (const std::uint32_t height : { 32u, 64u, 160u }) {
            const QImage picture = make(path, height).Image;
            ASSERT_EQ(picture.height(), static_cast<int>(height));
            // A palette format cannot hold the blended colours of a scaled picture, so whatever
            // the file stores, the result has to be one of these two 32-bit formats.
            EXPECT_TRUE(
                picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32_Premultiplied)
                << height << " " << picture.format();
            const QRgb middle = picture.pixel(picture.width() / 2, picture.height() / 2);
            // The margin of 8 per channel allows for rounding in scaling and conversion, while
            // black or a swapped channel order with green would still fail.
            EXPECT_NEAR(qRed(middle), 0xc0, 8) << path.toStdString() << " " << height;
            EXPECT_NEAR(qGreen(middle), 0x20, 8) << path.toStdString() << " " << height;
            EXPECT_NEAR(qBlue(middle), 0xc0, 8) << path.toStdString() << " " << height;
        }
}

TEST_F(ThumbnailMakerTest, svgDocumentsAreDrawnAtTheHeightAndBrokenOnesGiveNone)
{
    // The upper-case extension is deliberate: the kind of file is told without regard to case.
    const QString svg = fixtures.svgFile("drawing.SVG", 200, 100, false);
    EXPECT_EQ(make(svg, 50).Image.size(), QSize(100, 50));
    const QString svgz = fixtures.svgFile("drawing.svgz", 100, 100, true);
    EXPECT_EQ(make(svgz, 50).Image.size(), QSize(50, 50));
    const QString broken = folder.write(QStringLiteral("broken.svg"), "<svg xmlns='http://www.w3.org/2000/svg'");
    const core::ThumbnailResult result = make(broken);
    EXPECT_TRUE(result.Image.isNull());
    // The length is still reported when drawing fails, so the entry can be listed without a
    // picture.
    EXPECT_GT(result.Size, 0);
}

TEST_F(ThumbnailMakerTest, badFilesGiveNoPictureAndNeverFail)
{
    const QString good = fixtures.qtFile("good.png", ImageFixtures::markedImage(64, 64), "png");
    QByteArray truncated = ImageFixtures::encode(ImageFixtures::markedImage(400, 300), "jpeg");
    truncated.truncate(truncated.size() / 3);
    struct Case
    {
        const char* name;
        QString path;
        bool hasLength;
    };
    // The length tells a missing file from an unusable one: it is negative only for the missing
    // entry. The empty file has length 0, which is why the check below is >= 0 and not > 0.
    const Case cases[] = {
        { "zero bytes", folder.write(QStringLiteral("empty.jpg"), QByteArray()), true },
        { "not a picture", folder.write(QStringLiteral("text.png"), "this is no picture"), true },
        { "huge canvas", fixtures.pngClaimingSize(QStringLiteral("huge.png"), 200000, 200000), true },
        { "missing", folder.filePath(QStringLiteral("missing.jpg")), false },
        { "a folder named like a picture", folder.makeDir(QStringLiteral("folder.jpg")), true },
    };
    for (const Case& c : cases) {
        const core::ThumbnailResult result = make(c.path);
        EXPECT_TRUE(result.Image.isNull()) << c.name;
        EXPECT_EQ(result.Path, c.path) << c.name;
        EXPECT_EQ(result.Size >= 0, c.hasLength) << c.name;
    }
    // A truncated JPEG may give a partial picture; it must not fail.
    (void)make(folder.write(QStringLiteral("truncated.jpg"), truncated));
    // Asked last, of the maker that has just been through all the bad files.
    EXPECT_FALSE(make(good).Image.isNull());
}

TEST_F(ThumbnailMakerTest, aStoppedRequestReadsNoPicture)
{
    const QString path = fixtures.qtFile("photo.png", ImageFixtures::markedImage(64, 64), "png");
    std::stop_source stop;
    // The stop is requested before the call, so the outcome does not depend on timing.
    stop.request_stop();
    const core::ThumbnailResult result = maker.Make(path, 32, stop.get_token());
    EXPECT_TRUE(result.Image.isNull());
    // Stopping skips the picture only; the file's length is still filled in.
    EXPECT_EQ(result.Size, QFileInfo(path).size());
}

TEST_F(ThumbnailMakerTest, svgNamesAreKnownByTheirLastExtension)
{
    EXPECT_TRUE(core::ThumbnailMaker::isSvgName(QStringLiteral("/a/b.SVGZ")));
    EXPECT_TRUE(core::ThumbnailMaker::isSvgName(QStringLiteral("/a/b.svg")));
    EXPECT_FALSE(core::ThumbnailMaker::isSvgName(QStringLiteral("/a/b.svg.png")));
    // Here svg is the whole name, with no dot before it, so it is not an extension.
    EXPECT_FALSE(core::ThumbnailMaker::isSvgName(QStringLiteral("/a/svg")));
}

} // namespace
