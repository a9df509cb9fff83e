/*
 * Exercises the stitch from files on disk to the finished QImage. Each test writes its pictures
 * into a temporary folder, passes their paths and the options to ImageStitchService::create, then
 * probes single pixels around the expected edges or compares the text of the ImageStitchError that
 * was thrown. Several refusal tests also pin the order of the checks: they use files that would
 * fail with another message if they were read, so the expected message shows that the refusal came
 * first.
 */
#include "core/ImageEditing/ImageStitchService.h"

#include "tests/core/Imaging/ImageFixtures.h"
#include "tests/support/TestFolders.h"

#include <QFile>
#include <QPainter>

#include <gtest/gtest.h>

#include <stop_token>

namespace mervane::core {
namespace {

using test::ImageFixtures;
using test::TempFolder;

// Opaque colours in 0xAARRGGBB order. PNG is lossless, so these are compared exactly; areas that
// come from JPEG or WebP go through test::isRed and test::isBlue instead.
constexpr QRgb Red = 0xFFFF0000;
constexpr QRgb Blue = 0xFF0000FF;
constexpr QRgb Green = 0xFF00FF00;

class ImageStitchServiceTest : public ::testing::Test
{
protected:
    QString png(const QString& name, int width, int height, QRgb colour) const
    {
        return fixtures.qtFile(name, ImageFixtures::solidImage(width, height, QColor::fromRgba(colour)), "png");
    }

    static ImageStitchOptions options(ImageStitchDirection direction, std::uint32_t spacing, const char* colour)
    {
        return ImageStitchOptions { direction, spacing, QString::fromLatin1(colour) };
    }

    // The message of the failure; empty when the stitch succeeded.
    static QString failureOf(const QStringList& paths, const ImageStitchOptions& options, std::stop_token stop = {})
    {
        // Only ImageStitchError is turned into text. An exception of another type leaves this
        // function and fails the test.
        try {
            ImageStitchService::create(paths, options, stop);
        } catch (const ImageStitchError& error) {
            return QString::fromUtf8(error.what());
        }
        return {};
    }

    // Must be declared before fixtures, which is built from it: members are constructed in the
    // order of declaration and destroyed in reverse.
    TempFolder folder;
    ImageFixtures fixtures { folder };
};

TEST_F(ImageStitchServiceTest, LeftToRightCentresTheShorterPictureAndLeavesTheGapInTheBackground)
{
    const QString first = png("a.png", 100, 50, Red);
    const QString second = png("b.png", 100, 101, Blue);
    const QImage joined
        = ImageStitchService::create({ first, second }, options(ImageStitchDirection::Horizontal, 10, "#FF00FF00"));
    // The width is 100 + 10 + 100 = 210 and the height is that of the taller picture.
    ASSERT_EQ(joined.size(), QSize(210, 101));
    EXPECT_EQ(joined.format(), QImage::Format_RGB32);
    // 25 rows of background above the first picture, 26 below it.
    EXPECT_EQ(joined.pixel(50, 24), Green);
    // The first picture covers rows 25 to 74: (101 - 50) / 2 rounds down to 25, and 25 + 50 = 75
    // is the first row below it.
    EXPECT_EQ(joined.pixel(50, 25), Red);
    EXPECT_EQ(joined.pixel(99, 74), Red);
    EXPECT_EQ(joined.pixel(50, 75), Green);
    EXPECT_EQ(joined.pixel(50, 100), Green);
    // Row 50 crosses both pictures, so background found here can only be the gap, not the margin
    // above or below a picture. The column is printed when a check fails.
    for (int x = 100; x <= 109; ++x)
        EXPECT_EQ(joined.pixel(x, 50), Green) << x;
    // The second picture starts at column 100 + 10 = 110 and, being the tallest, at row 0; its
    // opposite corner is the last pixel of the canvas.
    EXPECT_EQ(joined.pixel(110, 0), Blue);
    EXPECT_EQ(joined.pixel(209, 100), Blue);
}

TEST_F(ImageStitchServiceTest, TopToBottomCentresTheNarrowerPicture)
{
    const QString first = png("a.png", 100, 40, Red);
    const QString second = png("b.png", 51, 40, Blue);
    const QImage joined
        = ImageStitchService::create({ first, second }, options(ImageStitchDirection::Vertical, 0, "#FF00FF00"));
    ASSERT_EQ(joined.size(), QSize(100, 80));
    EXPECT_EQ(joined.pixel(0, 39), Red);
    // The narrower picture covers columns 24 to 74: (100 - 51) / 2 rounds down to 24, which leaves
    // 24 columns on its left and 25 on its right.
    EXPECT_EQ(joined.pixel(23, 60), Green);
    // Row 40 already belongs to the second picture, since a spacing of 0 puts no row between the
    // two.
    EXPECT_EQ(joined.pixel(24, 40), Blue);
    EXPECT_EQ(joined.pixel(74, 79), Blue);
    EXPECT_EQ(joined.pixel(75, 60), Green);
}

struct BackgroundCase
{
    const char* name;
    const char* colour;
    // The value expected from QImage::pixel in the gap, as 0xAARRGGBB.
    QRgb gap;
};

// Takes the parameter through WithParamInterface, because TestWithParam would bring in a second
// ::testing::Test base beside the one of the fixture.
class StitchBackground : public ImageStitchServiceTest, public ::testing::WithParamInterface<BackgroundCase>
{ };

TEST_P(StitchBackground, FillsTheGapWithTheColour)
{
    const QString first = png("a.png", 4, 4, Red);
    const QString second = png("b.png", 4, 4, Blue);
    const QImage joined = ImageStitchService::create(
        { first, second }, options(ImageStitchDirection::Horizontal, 2, GetParam().colour));
    // Two pictures 4 wide around a gap of 2 give 4 + 2 + 4 = 10, so the gap is columns 4 and 5.
    ASSERT_EQ(joined.size(), QSize(10, 4));
    EXPECT_EQ(joined.pixel(4, 2), GetParam().gap);
    EXPECT_EQ(joined.pixel(0, 0), Red);
    EXPECT_EQ(joined.pixel(9, 3), Blue);
    // The result has an alpha channel exactly when the background is not fully opaque: among these
    // rows, only for Transparent with its alpha of 0.
    EXPECT_EQ(joined.hasAlphaChannel(), qAlpha(GetParam().gap) != 255);
}

// The colours are written as #AARRGGBB, as #RRGGBB, which means opaque, and as a colour name.
const BackgroundCase backgroundCases[] = {
    { "DarkSlate", "#FF1E293B", 0xFF1E293B },
    { "Transparent", "#00000000", 0x00000000 },
    { "OpaqueWhite", "#FFFFFF", 0xFFFFFFFF },
    { "ColourName", "Crimson", 0xFFDC143C },
};

INSTANTIATE_TEST_SUITE_P(ImageStitchService, StitchBackground, ::testing::ValuesIn(backgroundCases),
    [](const ::testing::TestParamInfo<BackgroundCase>& info) { return std::string(info.param.name); });

TEST_F(ImageStitchServiceTest, TransparentPartsOfAPictureShowTheBackground)
{
    // The left half stays transparent and the right half turns red, so one picture shows both what
    // lets the background through and what covers it.
    QImage picture(6, 6, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    // The temporary QPainter is destroyed at the end of this statement, so painting is over before
    // the picture is saved.
    QPainter(&picture).fillRect(3, 0, 3, 6, QColor::fromRgba(Red));
    const QString first = fixtures.qtFile("half.png", picture, "png");
    const QString second = png("b.png", 6, 6, Red);
    const QImage joined
        = ImageStitchService::create({ first, second }, options(ImageStitchDirection::Horizontal, 0, "#FF0000FF"));
    // Column 1 lies in the transparent half, and neither picture holds blue, so this colour can
    // come only from the background.
    EXPECT_EQ(joined.pixel(1, 1), Blue);
    EXPECT_EQ(joined.pixel(4, 1), Red);
}

TEST_F(ImageStitchServiceTest, TheSamePathTwiceIsPlacedTwice)
{
    const QString picture = png("a.png", 5, 3, Red);
    const QImage joined
        = ImageStitchService::create({ picture, picture }, options(ImageStitchDirection::Horizontal, 1, "#FF00FF00"));
    // Both copies count: 5 + 1 + 5 = 11. The second one starts at column 6, right after the gap at
    // column 5.
    ASSERT_EQ(joined.size(), QSize(11, 3));
    EXPECT_EQ(joined.pixel(4, 1), Red);
    EXPECT_EQ(joined.pixel(5, 1), Green);
    EXPECT_EQ(joined.pixel(6, 1), Red);
}

TEST_F(ImageStitchServiceTest, APictureWithAnExifTurnTakesPartUpright)
{
    // Stored 40 × 20 with the red block top left; orientation 6 shows it 20 × 40, red block top right.
    const QString turned = fixtures.jpegWithExif("turned.jpg", ImageFixtures::markedImage(40, 20), 6);
    const QString square = png("b.png", 10, 10, Green);
    const QImage joined
        = ImageStitchService::create({ turned, square }, options(ImageStitchDirection::Horizontal, 0, "#FFFFFFFF"));
    // The upright width is what counts: 20 + 10 = 30, with a height of 40. The stored size would
    // have given 50 × 20.
    ASSERT_EQ(joined.size(), QSize(30, 40));
    EXPECT_TRUE(test::isRed(joined.pixel(15, 5)));
    EXPECT_TRUE(test::isBlue(joined.pixel(5, 5)));
    EXPECT_TRUE(test::isBlue(joined.pixel(15, 35)));
    // The square starts at column 20 and at row (40 - 10) / 2 = 15, so this probe lies on its
    // first row.
    EXPECT_EQ(joined.pixel(25, 15), Green);
}

TEST_F(ImageStitchServiceTest, PicturesOfOtherFormatsAndRoutesJoinToo)
{
    const QString webp = fixtures.qtFile("a.webp", ImageFixtures::solidImage(8, 6, QColor::fromRgba(Red)), "webp");
    const QString tga = fixtures.magickFile("b.tga", ImageFixtures::solidImage(5, 9, QColor::fromRgba(Blue)), "TGA");
    const QString jpeg = fixtures.qtFile("c.jpg", ImageFixtures::solidImage(7, 3, QColor::fromRgba(Green)), "jpeg");
    const QImage joined
        = ImageStitchService::create({ webp, tga, jpeg }, options(ImageStitchDirection::Vertical, 1, "#FFFFFFFF"));
    // The heights 6 + 9 + 3 and two gaps of 1 make 20; the width is that of the widest picture, 8.
    ASSERT_EQ(joined.size(), QSize(8, 20));
    EXPECT_TRUE(test::isRed(joined.pixel(4, 3)));
    EXPECT_TRUE(test::isBlue(joined.pixel(4, 10)));
    // The second picture covers rows 7 to 15 and, being 5 wide, starts at column (8 - 5) / 2 = 1
    // rounded down. Column 0 beside it is therefore background.
    EXPECT_EQ(joined.pixel(0, 10), 0xFFFFFFFF);
}

TEST_F(ImageStitchServiceTest, AnSvgDocumentIsDrawnAtItsOwnSize)
{
    const QString svg = fixtures.svgFile("a.svg", 30, 20, false);
    const QString square = png("b.png", 10, 10, Green);
    const QImage joined
        = ImageStitchService::create({ svg, square }, options(ImageStitchDirection::Horizontal, 0, "#FFFFFFFF"));
    ASSERT_EQ(joined.size(), QSize(40, 20));
    // The document fills its rectangle: none of the white background shows through it.
    EXPECT_NE(joined.pixel(15, 10), 0xFFFFFFFF);
    // The square covers columns 30 to 39 and, centred against a height of 20, rows 5 to 14.
    EXPECT_EQ(joined.pixel(35, 10), Green);
}

TEST_F(ImageStitchServiceTest, FewerThanTwoPathsAreRefused)
{
    const QString picture = png("a.png", 2, 2, Red);
    const ImageStitchOptions plain = options(ImageStitchDirection::Horizontal, 0, "#FFFFFF");
    // The colour is a valid one, so the number of paths is the only reason left to refuse.
    EXPECT_EQ(failureOf({}, plain), ImageStitchService::TooFewImagesMessage);
    EXPECT_EQ(failureOf({ picture }, plain), ImageStitchService::TooFewImagesMessage);
}

TEST_F(ImageStitchServiceTest, AMissingFileAnywhereIsRefusedBeforeAnyFileIsRead)
{
    // Had the unreadable file been read, its own message would have come first.
    const QString unreadable = folder.write("garbage.png", "not a picture");
    const ImageStitchOptions plain = options(ImageStitchDirection::Horizontal, 0, "#FFFFFF");
    // The absent path comes second, so the paths must all be checked before the first file is
    // opened.
    EXPECT_EQ(failureOf({ unreadable, folder.filePath("gone.png") }, plain), ImageStitchService::MissingImageMessage);
    // A folder exists but is no picture file, and the empty path below names nothing; both are
    // reported as missing.
    EXPECT_EQ(failureOf({ unreadable, folder.makeDir("sub") }, plain), ImageStitchService::MissingImageMessage);
    EXPECT_EQ(failureOf({ unreadable, QString() }, plain), ImageStitchService::MissingImageMessage);
}

TEST_F(ImageStitchServiceTest, AColourThatNamesNoColourIsRefusedBeforeAnyFileIsRead)
{
    const QString unreadable = folder.write("garbage.png", "not a picture");
    // Both paths exist, so the check for missing files passes and the colour is what stops the
    // stitch, ahead of the unreadable content.
    EXPECT_EQ(failureOf({ unreadable, unreadable }, options(ImageStitchDirection::Horizontal, 0, "#GGGGGG")),
        ImageStitchService::colorMessage(QStringLiteral("#GGGGGG")));
}

TEST_F(ImageStitchServiceTest, ACancelledStitchReadsNoFile)
{
    const QString unreadable = folder.write("garbage.png", "not a picture");
    std::stop_source stop;
    // The stop is requested before create is called, so the outcome does not depend on timing.
    stop.request_stop();
    EXPECT_EQ(failureOf({ unreadable, unreadable }, options(ImageStitchDirection::Horizontal, 0, "#FFFFFF"),
                  stop.get_token()),
        ImageStitchService::CancelledMessage);
}

TEST_F(ImageStitchServiceTest, AnUnreadableFileIsNamedInTheMessage)
{
    const QString picture = png("a.png", 2, 2, Red);
    const QString unreadable = folder.write("garbage.png", "not a picture");
    const QString message = failureOf({ picture, unreadable }, options(ImageStitchDirection::Horizontal, 0, "#FFFFFF"));
    // The message gives the file's name without its folder. Only the beginning is compared, so the
    // text after it is free to vary.
    EXPECT_TRUE(message.startsWith(QStringLiteral("The image \"garbage.png\" cannot be read.")))
        << message.toStdString();
}

TEST_F(ImageStitchServiceTest, AFileDamagedAfterItsHeaderFailsWhileDecoding)
{
    const QString picture = png("a.png", 2, 2, Red);
    const QString whole = fixtures.qtFile("cut.jpg", ImageFixtures::markedImage(64, 64), "jpeg");
    QFile file(whole);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // A JPEG gives its size near the start, which the first half keeps; what is lost is picture
    // data at the end.
    ASSERT_TRUE(file.resize(file.size() / 2));
    file.close();
    const QString message = failureOf({ picture, whole }, options(ImageStitchDirection::Horizontal, 0, "#FFFFFF"));
    EXPECT_TRUE(message.startsWith(QStringLiteral("The image \"cut.jpg\" cannot be read."))) << message.toStdString();
}

struct OversizeCase
{
    const char* name;
    ImageStitchDirection direction;
    std::uint32_t spacing;
    QSize first;
    QSize second;
};

class StitchOversize : public ImageStitchServiceTest, public ::testing::WithParamInterface<OversizeCase>
{ };

// The files claim their sizes in their headers only (their pixel data is not there to decode): the
// refusal comes from the headers, before any decoding, and no large canvas is ever made.
TEST_P(StitchOversize, IsRefusedFromTheHeadersAlone)
{
    const OversizeCase& row = GetParam();
    const QString first = fixtures.pngClaimingSize("a.png", quint32(row.first.width()), quint32(row.first.height()));
    const QString second = fixtures.pngClaimingSize("b.png", quint32(row.second.width()), quint32(row.second.height()));
    // Expecting this very message is what proves the order: decoding a file without pixel data
    // would have ended in the message for unreadable images.
    EXPECT_EQ(failureOf({ first, second }, options(row.direction, row.spacing, "#FFFFFF")),
        ImageStitchService::TooLargeMessage);
}

// The first four rows pass a limit by a single row or column: 32,767 + 2 + 32,767 = 65,536, one
// over the longest side. In StripOverTheArea the width of 65,000 is allowed, but with the height
// of 5,000 the canvas has 325,000,000 pixels, over 268,435,456, although the pictures themselves
// hold only 200,025,000.
const OversizeCase oversizeCases[] = {
    { "RowOnePixelTooWide", ImageStitchDirection::Horizontal, 0, { 32'768, 1 }, { 32'768, 1 } },
    { "GapMakesTheRowTooWide", ImageStitchDirection::Horizontal, 2, { 32'767, 1 }, { 32'767, 1 } },
    { "ColumnOnePixelTooTall", ImageStitchDirection::Vertical, 0, { 1, 32'768 }, { 1, 32'768 } },
    { "SquareOneRowOverTheArea", ImageStitchDirection::Vertical, 0, { 16'384, 8'192 }, { 16'384, 8'193 } },
    { "StripOverTheArea", ImageStitchDirection::Horizontal, 0, { 40'000, 5'000 }, { 25'000, 1 } },
};

INSTANTIATE_TEST_SUITE_P(ImageStitchService, StitchOversize, ::testing::ValuesIn(oversizeCases),
    [](const ::testing::TestParamInfo<OversizeCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace mervane::core
