/*
 * Cuts regions out of a picture that is red on the left and blue on the right, and reads the
 * results back, so that a pixel's colour tells which part of the source it came from. The picture
 * goes to a temporary folder as a PNG or is handed over in memory, and the folder's listing shows
 * whether a write left anything beside the expected files. The last test starts from a photo
 * tagged through ExifTool instead, and compares the tags of its cuts in three formats.
 */
#include "core/Saving/CroppedImageWriter.h"
#include "tests/support/ExifToolRun.h"
#include "tests/support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QJsonObject>

#include <gtest/gtest.h>

using mervane::core::CroppedImageWriter;
using mervane::test::TempFolder;

namespace {

// Left half red, right half blue.
QImage cropTestPicture()
{
    QImage image(100, 60, QImage::Format_RGB32);
    image.fill(Qt::red);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 50; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(0, 0, 255));
    return image;
}

// Gives the pixels as stored, since the reader applies no orientation unless told to, and a null
// image when the file cannot be read, so a bad file shows up as a wrong size.
QImage cropTestReadBack(const QString& path)
{
    QImageReader reader(path);
    return reader.read();
}

// What remains is the overlap with the picture: from x 90, a width of 20 would end at 110, so 10
// columns are left of 100; from -5, a width of 20 leaves 15 starting at 0. No overlap, or no
// width, gives an empty rectangle.
TEST(CroppedImageWriterTest, RegionsAreClampedToThePicture)
{
    const QSize picture(100, 60);
    EXPECT_EQ(CroppedImageWriter::clampRegion(QRect(10, 10, 20, 20), picture), QRect(10, 10, 20, 20));
    EXPECT_EQ(CroppedImageWriter::clampRegion(QRect(90, 50, 20, 20), picture), QRect(90, 50, 10, 10));
    EXPECT_EQ(CroppedImageWriter::clampRegion(QRect(-5, -5, 20, 20), picture), QRect(0, 0, 15, 15));
    EXPECT_TRUE(CroppedImageWriter::clampRegion(QRect(200, 10, 20, 20), picture).isEmpty());
    EXPECT_TRUE(CroppedImageWriter::clampRegion(QRect(10, 10, 0, 20), picture).isEmpty());
}

TEST(CroppedImageWriterTest, WritesTheRegionOfTheFileInTheTargetsFormat)
{
    TempFolder folder;
    const QString source = folder.filePath("cat.png");
    ASSERT_TRUE(cropTestPicture().save(source));
    const QString target = folder.filePath("cat - Crop.jpg");
    ASSERT_TRUE(CroppedImageWriter::write(target, source, std::nullopt, QRect(40, 10, 30, 20)));
    EXPECT_EQ(QImageReader(target).format(), QByteArray("jpeg"));
    const QImage written = cropTestReadBack(target);
    EXPECT_EQ(written.size(), QSize(30, 20));
    // The region starts at x 40 and the colours meet at x 50, so column 2 (x 42) is red and column
    // 27 (x 67) blue. A threshold, not an exact colour, allows for JPEG's losses.
    EXPECT_GT(qRed(written.pixel(2, 10)), 200);
    EXPECT_GT(qBlue(written.pixel(27, 10)), 200);
    // The source and the target; hidden files count too, so a leftover temporary file would make
    // it three.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST(CroppedImageWriterTest, ARegionPastTheEdgeIsCutAtTheEdge)
{
    TempFolder folder;
    const QString source = folder.filePath("cat.png");
    ASSERT_TRUE(cropTestPicture().save(source));
    const QString target = folder.filePath("edge.png");
    // Columns 90 to 100 and rows 50 to 60 reach one pixel past the last column (99) and the last
    // row (59).
    ASSERT_TRUE(CroppedImageWriter::write(target, source, std::nullopt, QRect(90, 50, 11, 11)));
    EXPECT_EQ(cropTestReadBack(target).size(), QSize(10, 10));
}

TEST(CroppedImageWriterTest, OverwritingReplacesTheSourceWithItsRegion)
{
    TempFolder folder;
    const QString source = folder.filePath("cat.png");
    ASSERT_TRUE(cropTestPicture().save(source));
    ASSERT_TRUE(CroppedImageWriter::write(source, source, std::nullopt, QRect(60, 0, 40, 60)));
    const QImage written = cropTestReadBack(source);
    EXPECT_EQ(written.size(), QSize(40, 60));
    // Pixel (20, 30) of the cut was (80, 30) of the source. PNG loses nothing, so the colour must
    // match exactly.
    EXPECT_EQ(written.pixel(20, 30), qRgb(0, 0, 255));
}

TEST(CroppedImageWriterTest, APictureInMemoryIsCutWithoutReadingAFile)
{
    TempFolder folder;
    const QString target = folder.filePath("pasted.png");
    // With an empty source path, the pixels can come only from the image passed in.
    ASSERT_TRUE(CroppedImageWriter::write(target, QString(), cropTestPicture(), QRect(0, 0, 50, 60)));
    const QImage written = cropTestReadBack(target);
    EXPECT_EQ(written.size(), QSize(50, 60));
    EXPECT_EQ(written.pixel(25, 30), qRgb(255, 0, 0));
}

TEST(CroppedImageWriterTest, NothingIsWrittenForBadTargetsOrEmptyRegions)
{
    TempFolder folder;
    const QString source = folder.filePath("cat.png");
    ASSERT_TRUE(cropTestPicture().save(source));
    const QByteArray before = folder.read("cat.png");
    EXPECT_FALSE(CroppedImageWriter::write(folder.filePath("noextension"), source, std::nullopt, QRect(0, 0, 5, 5)));
    EXPECT_FALSE(CroppedImageWriter::write(folder.filePath("gone/cat.png"), source, std::nullopt, QRect(0, 0, 5, 5)));
    EXPECT_FALSE(CroppedImageWriter::write(source, source, std::nullopt, QRect(10, 10, 0, 0)));
    EXPECT_FALSE(CroppedImageWriter::write(source, source, std::nullopt, QRect(500, 10, 5, 5)));
    ASSERT_TRUE(QFile::link(source, folder.filePath("link.png")));
    EXPECT_FALSE(CroppedImageWriter::write(folder.filePath("link.png"), source, std::nullopt, QRect(0, 0, 5, 5)));
    // The link leads to this file, so unchanged bytes also show that the refused write did not go
    // through the link.
    EXPECT_EQ(folder.read("cat.png"), before);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 2);
}

} // namespace

TEST(CroppedImageWriterTest, TheCutKeepsItsMetadataButNotTheThumbnailOfTheWholePicture)
{
    // A portrait stored on its side with a camera's EXIF thumbnail of the whole picture.
    TempFolder folder;
    QString error;
    // Orientation 6 turns the 600 × 400 stored pixels into an upright picture of 400 × 600.
    const QString source = mervane::test::ExifToolRun::writeTurnedPhoto(
        folder.filePath(QStringLiteral("photo.jpg")), QSize(600, 400), 6, &error);
    ASSERT_FALSE(source.isEmpty()) << error.toStdString();
    QImage thumbnail(160, 120, QImage::Format_RGB32);
    thumbnail.fill(Qt::green);
    const QString thumbnailPath = folder.filePath(QStringLiteral("thumb.jpg"));
    ASSERT_TRUE(thumbnail.save(thumbnailPath, "JPEG"));
    ASSERT_TRUE(
        mervane::test::ExifToolRun::write(source, { QStringLiteral("-ThumbnailImage<=") + thumbnailPath }, &error))
        << error.toStdString();
    // Without a thumbnail in the source, the checks for its absence below would pass without
    // proving anything.
    ASSERT_GT(mervane::test::ExifToolRun::read(source).value(QStringLiteral("ThumbnailLength")).toInt(), 0);

    for (const char* name : { "cut.jpg", "cut.png", "cut.webp" }) {
        const QString target = folder.filePath(QString::fromLatin1(name));
        // A region of the upright picture (400 wide, 600 tall).
        ASSERT_TRUE(CroppedImageWriter::write(target, source, std::nullopt, QRect(100, 50, 200, 300))) << name;

        const QJsonObject tags = mervane::test::ExifToolRun::read(target, &error);
        ASSERT_FALSE(tags.isEmpty()) << error.toStdString();
        EXPECT_FALSE(tags.contains(QStringLiteral("ThumbnailImage")) || tags.contains(QStringLiteral("ThumbnailLength"))
            || tags.contains(QStringLiteral("ThumbnailOffset")))
            << name;
        EXPECT_EQ(
            QSize(tags.value(QStringLiteral("ImageWidth")).toInt(), tags.value(QStringLiteral("ImageHeight")).toInt()),
            QSize(200, 300))
            << name;
        // A missing tag counts as 1, because a picture without an orientation is shown as stored.
        EXPECT_EQ(tags.value(QStringLiteral("Orientation")).toInt(1), 1) << name;
        EXPECT_EQ(tags.value(QStringLiteral("Make")).toString().toStdString(),
            mervane::test::ExifToolRun::cameraName().toStdString())
            << name;
        // No copy of the thumbnail's bytes anywhere in the file (its JPEG stream is all green).
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray thumbnailBytes = [&] {
            QFile thumb(thumbnailPath);
            return thumb.open(QIODevice::ReadOnly) ? thumb.readAll() : QByteArray();
        }();
        // If the thumbnail could not be read, the sample is empty; every byte array contains the
        // empty one, so the check fails rather than passing unnoticed.
        EXPECT_FALSE(file.readAll().contains(thumbnailBytes.mid(thumbnailBytes.size() / 2, 64))) << name;
    }
}
