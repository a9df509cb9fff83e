/*
 * Saves real pictures through SaveImageFileHelper and reads the results back from disk to compare
 * size, format, pixels or bytes. A test writes a source into its temporary folder, describes the
 * change in a SaveImageRequest and runs SaveImage; with no destination and no new extension, the
 * source itself is replaced. The helpers that compute size, quality and names are also called on
 * their own, partly with the same inputs as a save, so that the rule and the written file must
 * agree. Tests that use Magick++ directly call ensureMagickInitialized first.
 */
#include "core/Saving/SaveImageFileHelper.h"
#include "core/Imaging/JxlImageDecoder.h"
#include "core/Imaging/MagickSetup.h"
#include "tests/core/Saving/SavingFixtures.h"
#include "tests/support/TestFolders.h"

#include <Magick++.h>

#include <gtest/gtest.h>

#include <QFileInfo>

#include <vector>

using mervane::core::JxlImageDecoder;
using mervane::core::SaveImageFileHelper;
using mervane::core::SaveImageRequest;
using namespace mervane::test;

namespace {

class SaveImage : public testing::Test
{
protected:
    QString photo(const QString& name = QStringLiteral("photo.jpg"), QSize size = { 1600, 1200 })
    {
        return folder.write(name, encoded(gradientImage(size.width(), size.height()), "jpg", 90));
    }

    TempFolder folder;
};

// One row of the resize table. A width or height that is zero or absent sets no limit on that
// side.
struct ResizeCase
{
    // Becomes part of the test's name, where gtest accepts only letters, digits and underscores.
    const char* name;
    std::optional<std::uint32_t> width;
    std::optional<std::uint32_t> height;
    QSize expected;
};

class ResizeTable : public SaveImage, public testing::WithParamInterface<ResizeCase>
{ };

TEST_P(ResizeTable, KeepsTheAspectRatio)
{
    const ResizeCase& c = GetParam();
    const QString path = photo();
    SaveImageRequest request;
    request.SourcePath = path;
    request.Width = c.width;
    request.Height = c.height;

    ASSERT_TRUE(SaveImageFileHelper::SaveImage(request));

    EXPECT_EQ(imageSizeOf(path), c.expected);
    // Computed from the source size as a constant, because the file at path already has its new
    // size.
    EXPECT_EQ(SaveImageFileHelper::targetSize({ 1600, 1200 }, c.width, c.height), c.expected);
    EXPECT_FALSE(hasTemporaryFiles(folder.path()));
}

// With both sides given the picture fits inside the box, so the smaller ratio wins: 800 x 800
// gives min(800/1600, 800/1200) = 0.5 and thus 800 x 600, while 3200 x 3200 gives min(2, 2.67) =
// 2, so a picture may also grow. With one side given the other follows: a height of 300 is a
// quarter of 1200, so the width becomes 400.
INSTANTIATE_TEST_SUITE_P(Cases, ResizeTable,
    testing::Values(ResizeCase { "WidthOnly", 800, 0, { 800, 600 } }, ResizeCase { "HeightOnly", 0, 300, { 400, 300 } },
        ResizeCase { "HeightAbsent", 400, std::nullopt, { 400, 300 } },
        ResizeCase { "BothFitTheBox", 800, 800, { 800, 600 } },
        ResizeCase { "BothMayEnlarge", 3200, 3200, { 3200, 2400 } },
        ResizeCase { "NeitherKeepsTheSize", 0, std::nullopt, { 1600, 1200 } }),
    [](const testing::TestParamInfo<ResizeCase>& info) { return std::string(info.param.name); });

TEST_F(SaveImage, QualityIsLimitedToOneToHundred)
{
    // Values outside 1 to 100 move to the nearer end instead of failing the save: 0 becomes 1 and
    // 250 becomes 100.
    const struct
    {
        std::uint32_t requested;
        std::size_t encoded;
    } cases[] = { { 0, 1 }, { 1, 1 }, { 55, 55 }, { 100, 100 }, { 250, 100 } };
    const QString source = photo(QStringLiteral("source.jpg"), { 64, 48 });
    for (const auto& c : cases) {
        SaveImageRequest request;
        request.SourcePath = source;
        // Each row writes a file of its own, so every quality starts from the same source pixels.
        request.DestinationPath = folder.filePath(QStringLiteral("q%1.jpg").arg(c.requested));
        request.Quality = c.requested;

        ASSERT_TRUE(SaveImageFileHelper::SaveImage(request));

        mervane::core::ensureMagickInitialized();
        Magick::Image written;
        written.read(QFile::encodeName(*request.DestinationPath).toStdString());
        // A JPEG stores no quality number; ImageMagick estimates it from the quantisation tables
        // on reading, so this checks what the encoder really used.
        EXPECT_EQ(written.quality(), c.encoded) << "requested " << c.requested;
        EXPECT_EQ(SaveImageFileHelper::limitQuality(c.requested), c.encoded);
    }
}

TEST_F(SaveImage, AnExtensionInCapitalsChoosesTheFormatAndTheName)
{
    const QString path = photo(QStringLiteral("photo.jpg"), { 80, 60 });
    const QByteArray before = fileBytes(path);
    // With an extension but no destination, the result lands beside the source under the same base
    // name, and the source keeps its bytes.
    SaveImageRequest request;
    request.SourcePath = path;
    request.Extension = QStringLiteral(".WEBP");

    ASSERT_TRUE(SaveImageFileHelper::SaveImage(request));

    const QString webp = folder.filePath(QStringLiteral("photo.webp"));
    EXPECT_EQ(formatOf(webp), "webp");
    EXPECT_EQ(imageSizeOf(webp), QSize(80, 60));
    EXPECT_EQ(fileBytes(path), before);
    EXPECT_EQ(
        folderEntries(folder.path()), (QStringList { QStringLiteral("photo.jpg"), QStringLiteral("photo.webp") }));
}

TEST_F(SaveImage, JpegXlIsWrittenAndReadThroughItsOwnCodec)
{
    const QString path = photo(QStringLiteral("photo.jpg"), { 90, 70 });
    SaveImageRequest toJxl;
    toJxl.SourcePath = path;
    toJxl.Extension = QStringLiteral(".jxl");
    ASSERT_TRUE(SaveImageFileHelper::SaveImage(toJxl));
    const QString jxl = folder.filePath(QStringLiteral("photo.jxl"));
    EXPECT_EQ(JxlImageDecoder::decode(fileBytes(jxl)).size(), QSize(90, 70));

    SaveImageRequest back;
    back.SourcePath = jxl;
    back.DestinationPath = folder.filePath(QStringLiteral("back.png"));
    back.Mirror = true;
    ASSERT_TRUE(SaveImageFileHelper::SaveImage(back));
    EXPECT_EQ(imageSizeOf(*back.DestinationPath), QSize(90, 70));
}

TEST_F(SaveImage, AFileNamedJxlThatHoldsAnotherFormatIsStillRead)
{
    // PNG bytes under a .jxl name: if the name alone chose the decoder, this save would fail.
    const QString path = folder.write(QStringLiteral("misnamed.jxl"), encoded(gradientImage(40, 30), "png"));
    SaveImageRequest request;
    request.SourcePath = path;
    request.DestinationPath = folder.filePath(QStringLiteral("out.png"));
    ASSERT_TRUE(SaveImageFileHelper::SaveImage(request));
    EXPECT_EQ(imageSizeOf(*request.DestinationPath), QSize(40, 30));
}

TEST_F(SaveImage, ACmykPictureKeepsItsColoursInJpegXl)
{
    mervane::core::ensureMagickInitialized();
    Magick::Image red(Magick::Geometry(20, 10), Magick::Color("red"));
    // Pure red in CMYK is no cyan, full magenta, full yellow and no black. Were the first three
    // channels taken for red, green and blue, the pixel would come out cyan, far outside the
    // limits below.
    red.colorSpace(Magick::CMYKColorspace);
    Magick::Blob blob;
    red.write(&blob, "TIFF");
    SaveImageRequest request;
    request.SourcePath = folder.write(
        QStringLiteral("cmyk.tif"), QByteArray(static_cast<const char*>(blob.data()), qsizetype(blob.length())));
    request.Extension = QStringLiteral(".jxl");
    ASSERT_TRUE(SaveImageFileHelper::SaveImage(request));

    const QImage decoded = JxlImageDecoder::decode(fileBytes(folder.filePath(QStringLiteral("cmyk.jxl"))));
    ASSERT_EQ(decoded.size(), QSize(20, 10));
    const QColor pixel = decoded.pixelColor(10, 5);
    EXPECT_GT(pixel.red(), 230);
    EXPECT_LT(pixel.green(), 25);
    EXPECT_LT(pixel.blue(), 25);
}

TEST_F(SaveImage, MirrorAndRotation)
{
    QImage twoPixels(2, 1, QImage::Format_RGB32);
    twoPixels.setPixel(0, 0, qRgb(255, 0, 0));
    twoPixels.setPixel(1, 0, qRgb(0, 0, 255));
    const QString path = folder.write(QStringLiteral("pair.png"), encoded(twoPixels, "png"));

    SaveImageRequest mirror;
    mirror.SourcePath = path;
    mirror.Mirror = true;
    ASSERT_TRUE(SaveImageFileHelper::SaveImage(mirror));
    const QImage mirrored(path);
    EXPECT_EQ(mirrored.pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(mirrored.pixel(1, 0), qRgb(255, 0, 0));

    // Starts from the file the mirroring save left, blue then red, so the order of the two saves
    // decides the expected colours.
    SaveImageRequest rotate;
    rotate.SourcePath = path;
    rotate.RotationAngle = 90;
    ASSERT_TRUE(SaveImageFileHelper::SaveImage(rotate));
    const QImage rotated(path);
    ASSERT_EQ(rotated.size(), QSize(1, 2));
    // Clockwise: the left pixel (now blue) ends on top.
    EXPECT_EQ(rotated.pixel(0, 0), qRgb(0, 0, 255));
}

TEST_F(SaveImage, OptimisingAJpegChangesNoPixel)
{
    const QString source = photo(QStringLiteral("source.jpg"), { 400, 300 });
    SaveImageRequest plain;
    plain.SourcePath = source;
    plain.DestinationPath = folder.filePath(QStringLiteral("plain.jpg"));
    plain.Quality = 85;
    // Copied from plain, so source and quality are equal and a difference in pixels could only
    // come from Optimize.
    SaveImageRequest optimised = plain;
    optimised.DestinationPath = folder.filePath(QStringLiteral("optimised.jpg"));
    optimised.Optimize = true;

    ASSERT_TRUE(SaveImageFileHelper::SaveImage(plain));
    ASSERT_TRUE(SaveImageFileHelper::SaveImage(optimised));

    // The imaging library may already have optimised its tables; never larger, never other pixels.
    EXPECT_LE(QFileInfo(*optimised.DestinationPath).size(), QFileInfo(*plain.DestinationPath).size());
    EXPECT_TRUE(samePixels(QImage(*optimised.DestinationPath), QImage(*plain.DestinationPath)));
}

TEST_F(SaveImage, OptimisingInPlaceNeverReencodesAJpeg)
{
    const QString path = photo(QStringLiteral("photo.jpg"), { 320, 240 });
    const QByteArray before = fileBytes(path);
    SaveImageRequest request;
    request.SourcePath = path;
    // Nothing but Optimize is set: no new size, format or rotation that would call for encoding
    // the pixels again.
    request.Optimize = true;

    ASSERT_TRUE(SaveImageFileHelper::SaveImage(request));

    // Only the Huffman tables were rebuilt: the same pixels, not a second lossy generation.
    EXPECT_LE(fileBytes(path).size(), before.size());
    EXPECT_TRUE(samePixels(QImage(path), QImage::fromData(before)));
    EXPECT_EQ(folderEntries(folder.path()), QStringList { QStringLiteral("photo.jpg") });
}

TEST_F(SaveImage, OptimisingAnAnimatedGifInPlaceKeepsEveryFrame)
{
    mervane::core::ensureMagickInitialized();
    std::vector<Magick::Image> frames { Magick::Image(Magick::Geometry(8, 6), Magick::Color("red")),
        Magick::Image(Magick::Geometry(8, 6), Magick::Color("blue")) };
    // A blob has no file name to take the format from, so each frame is marked as GIF before
    // writing.
    for (Magick::Image& frame : frames)
        frame.magick("GIF");
    Magick::Blob blob;
    // The last argument joins both frames in one file.
    Magick::writeImages(frames.begin(), frames.end(), &blob, true);
    const QByteArray before(static_cast<const char*>(blob.data()), qsizetype(blob.length()));
    const QString path = folder.write(QStringLiteral("anim.gif"), before);
    SaveImageRequest request;
    request.SourcePath = path;
    request.Optimize = true;

    ASSERT_TRUE(SaveImageFileHelper::SaveImage(request));

    // Equal bytes prove more than an equal frame count. Decoding and saving only the first frame
    // would lose the blue one.
    EXPECT_EQ(fileBytes(path), before);
    EXPECT_FALSE(hasTemporaryFiles(folder.path()));
}

TEST_F(SaveImage, OptimisingAFormatWithoutOptimiserStillSaves)
{
    const QString source = photo(QStringLiteral("source.jpg"), { 40, 30 });
    SaveImageRequest request;
    request.SourcePath = source;
    request.Extension = QStringLiteral(".bmp");
    // Optimize is a wish and not a condition: where it cannot be met, the save still succeeds.
    request.Optimize = true;

    ASSERT_TRUE(SaveImageFileHelper::SaveImage(request));

    EXPECT_EQ(formatOf(folder.filePath(QStringLiteral("source.bmp"))), "bmp");
    EXPECT_FALSE(hasTemporaryFiles(folder.path()));
}

TEST_F(SaveImage, FailuresTouchNothing)
{
    const QString source = photo(QStringLiteral("source.jpg"), { 40, 30 });
    const QString notAnImage = folder.write(QStringLiteral("text.jpg"), "just text");

    SaveImageRequest missing;
    missing.SourcePath = folder.filePath(QStringLiteral("missing.jpg"));
    EXPECT_FALSE(SaveImageFileHelper::SaveImage(missing));
    SaveImageRequest blank;
    EXPECT_FALSE(SaveImageFileHelper::SaveImage(blank));
    SaveImageRequest unreadable;
    unreadable.SourcePath = notAnImage;
    unreadable.DestinationPath = folder.filePath(QStringLiteral("out.png"));
    EXPECT_FALSE(SaveImageFileHelper::SaveImage(unreadable));
    SaveImageRequest blankDestination;
    blankDestination.SourcePath = source;
    blankDestination.DestinationPath = QStringLiteral("  ");
    EXPECT_FALSE(SaveImageFileHelper::SaveImage(blankDestination));

    EXPECT_FALSE(SaveImageFileHelper::ResizeImage(QFileInfo(missing.SourcePath), 10, 10, 90));
    // One listing at the end covers all the refused saves: out.png must not exist, although its
    // name and format were usable.
    EXPECT_EQ(folderEntries(folder.path()), (QStringList { QStringLiteral("source.jpg"), QStringLiteral("text.jpg") }));
}

TEST_F(SaveImage, ResizeImageSavesInPlace)
{
    const QString path = photo();
    // Waiting on result() makes sure the save has ended before the size is read. The box of 160 x
    // 160 gives min(160/1600, 160/1200) = 0.1, hence 160 x 120.
    ASSERT_TRUE(SaveImageFileHelper::ResizeImageAsync(QFileInfo(path), 160, 160, 90).result());
    EXPECT_EQ(imageSizeOf(path), QSize(160, 120));
}

TEST(SaveImageNames, TheExtensionIsReplacedInLowerCase)
{
    // Only the part after the last dot of the file name is replaced: the dot in the folder a.b
    // does not count, a.tar.gz keeps its .tar, and a name without a dot has the extension added.
    // The extension may come with or without its own dot.
    EXPECT_EQ(SaveImageFileHelper::replaceExtension(QStringLiteral("/a.b/photo.jpg"), QStringLiteral(".WEBP")),
        QStringLiteral("/a.b/photo.webp"));
    EXPECT_EQ(SaveImageFileHelper::replaceExtension(QStringLiteral("/a.b/photo"), QStringLiteral(".png")),
        QStringLiteral("/a.b/photo.png"));
    EXPECT_EQ(SaveImageFileHelper::replaceExtension(QStringLiteral("/x/a.tar.gz"), QStringLiteral("png")),
        QStringLiteral("/x/a.tar.png"));
}

TEST(SaveImageNames, ANameThatHasTheExtensionInAnotherCaseIsKeptAsItStands)
{
    // When the name already ends in the extension, whatever the case of either, the path comes
    // back unchanged. Turning exists.JPG into exists.jpg would name another file where case
    // matters.
    const std::pair<const char*, const char*> rows[] = {
        { "/p/exists.JPG", ".jpg" },
        { "/p/exists.Jpg", ".JPG" },
        { "/p/exists.jpg", ".JPG" },
        { "/p/..png", ".png" },
        { "/p/a.b.WebP", ".webp" },
    };
    for (const auto& [path, extension] : rows)
        EXPECT_EQ(SaveImageFileHelper::replaceExtension(QString::fromLatin1(path), QString::fromLatin1(extension)),
            QString::fromLatin1(path))
            << path << " " << extension;
}

TEST_F(SaveImage, TheFileWrittenIsTheOneNamedInEveryLetterCase)
{
    // On this system "exists.JPG" is another file than "exists.jpg": a save under the one never
    // touches the other, whatever the case of the extension asked for.
    const QString shown = photo(QStringLiteral("shown.jpg"), { 40, 30 });
    // The sizes tell the pictures apart: 20 x 10 for the one that must stay, 40 x 30 for the one
    // being saved.
    const QByteArray existing = fileBytes(photo(QStringLiteral("exists.jpg"), { 20, 10 }));
    for (const char* name : { "exists.JPG", "exists.Jpg", "EXISTS.jpg" }) {
        for (const char* extension : { ".jpg", ".JPG" }) {
            SaveImageRequest request;
            request.SourcePath = shown;
            request.DestinationPath = folder.filePath(QString::fromLatin1(name));
            request.Extension = QString::fromLatin1(extension);
            // The destination is kept letter for letter, even when Extension is written in another
            // case.
            EXPECT_EQ(SaveImageFileHelper::destinationFor(request), *request.DestinationPath);
            ASSERT_TRUE(SaveImageFileHelper::SaveImage(request)) << name << " " << extension;
            EXPECT_EQ(imageSizeOf(*request.DestinationPath), QSize(40, 30)) << name << " " << extension;
            EXPECT_EQ(fileBytes(folder.filePath(QStringLiteral("exists.jpg"))), existing) << name << " " << extension;
            // Removed so that the next round creates the file anew instead of replacing it.
            ASSERT_TRUE(QFile::remove(*request.DestinationPath));
        }
    }
    // Saved in place under its own name.
    const QString upper = photo(QStringLiteral("Photo.JPG"), { 40, 30 });
    // This neighbour differs from the source by the case of its extension alone; if saving lowered
    // the name, it would be overwritten.
    const QByteArray lower = fileBytes(photo(QStringLiteral("Photo.jpg"), { 20, 10 }));
    SaveImageRequest inPlace;
    inPlace.SourcePath = upper;
    inPlace.Extension = QStringLiteral(".JPG");
    // Half of the width 40, so the height follows from 30 to 15.
    inPlace.Width = 20;
    ASSERT_TRUE(SaveImageFileHelper::SaveImage(inPlace));
    EXPECT_EQ(imageSizeOf(upper), QSize(20, 15));
    EXPECT_EQ(fileBytes(folder.filePath(QStringLiteral("Photo.jpg"))), lower);
}

} // namespace
