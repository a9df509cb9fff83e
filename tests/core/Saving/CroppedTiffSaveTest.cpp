// A crop of a TIFF, onto itself or under a new TIFF name: the cut is written upright as the first
// page, as the source's first page was (its compression, its bits a sample), and the rest of the file
// stays: its tags (Artist, Copyright, DateTime, colour profile, XMP, IPTC), its EXIF directory with
// the cut's own pixel size, and its further pages byte for byte. A crop of a photo of another format
// saved as TIFF carries the photo's EXIF tags.
#include "core/Saving/CroppedImageWriter.h"
#include "tests/core/Imaging/ImageFixtures.h"
#include "tests/core/Saving/SavingFixtures.h"
#include "tests/core/Saving/TiffFixtures.h"
#include "tests/support/SmallFileSystem.h"
#include "tests/support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <exiv2/exiv2.hpp>
#include <gtest/gtest.h>
#include <tiffio.h>

namespace mervane::core {
namespace croppedtiff {

using test::ImageFixtures;
using test::TiffFixtures;
using PageLayout = TiffFixtures::PageLayout;

// On the upright picture (40 × 80, the red block at its top right: x 20 to 40, y 0 to 40).
const QRect Region(10, 20, 25, 50);

// The cut: red where it took the block, blue elsewhere.
void expectTheCut(const QString& path)
{
    QImageReader reader(path);
    reader.setAutoTransform(false);
    const QImage cut = reader.read().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(cut.size(), Region.size());
    EXPECT_TRUE(test::isRed(cut.pixel(17, 10)));
    EXPECT_TRUE(test::isBlue(cut.pixel(5, 10)));
    EXPECT_TRUE(test::isBlue(cut.pixel(17, 40)));
}

TEST(CroppedTiffSave, OverwritingKeepsTheMetadataTheBitDepthAndTheCompression)
{
    struct Case
    {
        const char* name;
        quint16 compression;
        int bits;
    };
    const Case cases[] = {
        { "LZW, 8 bits", COMPRESSION_LZW, 8 },
        { "LZW, 16 bits", COMPRESSION_LZW, 16 },
        { "Deflate, 8 bits", COMPRESSION_ADOBE_DEFLATE, 8 },
        { "uncompressed, 16 bits", COMPRESSION_NONE, 16 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder folder;
        const QString path
            = TiffFixtures::sidewaysTiff(folder.filePath(QStringLiteral("scan.tif")), c.compression, c.bits);
        ASSERT_TRUE(CroppedImageWriter::write(path, path, std::nullopt, Region));

        const std::vector<PageLayout> pages = TiffFixtures::pagesOf(path);
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(pages[0].width, std::uint32_t(Region.width()));
        EXPECT_EQ(pages[0].height, std::uint32_t(Region.height()));
        EXPECT_EQ(pages[0].bits, c.bits);
        EXPECT_EQ(pages[0].compression, c.compression);
        EXPECT_EQ(pages[0].orientation, 1);
        TiffFixtures::expectTheSidewaysTiffsMetadata(path, Region.size());
        expectTheCut(path);
        EXPECT_EQ(
            QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("scan.tif") });
    }
}

// Samples of 16 bits are written as they were, not as 8 bits widened.
TEST(CroppedTiffSave, SixteenBitSamplesStayAsTheyWere)
{
    test::TempFolder folder;
    const QString path = folder.filePath(QStringLiteral("deep.tif"));
    ASSERT_TRUE(TiffFixtures::plainTiff(
        path, "w", QSize(8, 4), 16, COMPRESSION_LZW, [](int, int) { return std::uint16_t(0x1234); }));
    ASSERT_TRUE(CroppedImageWriter::write(path, path, std::nullopt, QRect(2, 1, 4, 2)));

    const std::unique_ptr<TIFF, decltype(&TIFFClose)> tiff(
        TIFFOpen(QFile::encodeName(path).constData(), "r"), &TIFFClose);
    ASSERT_TRUE(tiff);
    std::uint16_t bits = 0;
    TIFFGetField(tiff.get(), TIFFTAG_BITSPERSAMPLE, &bits);
    ASSERT_EQ(bits, 16);
    std::vector<std::uint16_t> row(std::size_t(TIFFScanlineSize(tiff.get())) / 2);
    ASSERT_EQ(TIFFReadScanline(tiff.get(), row.data(), 0, 0), 1);
    ASSERT_GE(row.size(), 3u);
    EXPECT_EQ(row[0], 0x1234);
    EXPECT_EQ(row[2], 0x1234);
}

// Onto itself or under a new name: the other pages stay as they were; the reduced-size copy of the
// first page (the picture before the cut) does not.
TEST(CroppedTiffSave, TheOtherPagesStayAsTheyWere)
{
    for (const bool ontoItself : { true, false }) {
        SCOPED_TRACE(ontoItself ? "onto itself" : "under a new name");
        test::TempFolder folder;
        const QString path
            = TiffFixtures::sidewaysTiff(folder.filePath(QStringLiteral("pages.tif")), COMPRESSION_LZW, 8, true);
        const std::vector<PageLayout> before = TiffFixtures::pagesOf(path);
        ASSERT_EQ(before.size(), 4u);
        const QString target = ontoItself ? path : folder.filePath(QStringLiteral("pages - Crop.tiff"));
        ASSERT_TRUE(CroppedImageWriter::write(target, path, std::nullopt, Region));

        const std::vector<PageLayout> after = TiffFixtures::pagesOf(target);
        ASSERT_EQ(after.size(), 3u);
        EXPECT_EQ(after[0].compression, COMPRESSION_LZW);
        EXPECT_EQ(after[0].orientation, 1);
        EXPECT_EQ(after[1], before[2]);
        EXPECT_EQ(after[2], before[3]);
        TiffFixtures::expectTheSidewaysTiffsMetadata(target, Region.size());
        expectTheCut(target);
        if (!ontoItself) {
            EXPECT_EQ(TiffFixtures::pagesOf(path), before);
        }
    }
}

// A photo of another format cut and saved as TIFF carries its EXIF tags, upright.
TEST(CroppedTiffSave, ACropOfAnotherFormatSavedAsTiffCarriesItsMetadata)
{
    test::TempFolder folder;
    const ImageFixtures fixtures(folder);
    const QString source = fixtures.jpegWithExif(QStringLiteral("photo.jpg"),
        ImageFixtures::markedImage(TiffFixtures::StoredWidth, TiffFixtures::StoredHeight), 6);
    {
        auto file = Exiv2::ImageFactory::open(source.toStdString());
        file->readMetadata();
        Exiv2::ExifData exif = file->exifData();
        exif["Exif.Image.Artist"] = TiffFixtures::Artist;
        exif["Exif.Photo.PixelXDimension"] = std::uint32_t(TiffFixtures::StoredWidth);
        exif["Exif.Photo.PixelYDimension"] = std::uint32_t(TiffFixtures::StoredHeight);
        file->setExifData(exif);
        file->writeMetadata();
    }
    const QString target = folder.filePath(QStringLiteral("photo - Crop.tif"));
    ASSERT_TRUE(CroppedImageWriter::write(target, source, std::nullopt, Region));

    const std::vector<PageLayout> pages = TiffFixtures::pagesOf(target);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].bits, 8);
    EXPECT_EQ(pages[0].orientation, 1);
    auto file = Exiv2::ImageFactory::open(target.toStdString());
    file->readMetadata();
    EXPECT_EQ(TiffFixtures::exifText(file->exifData(), "Exif.Image.Artist"), TiffFixtures::Artist);
    EXPECT_EQ(TiffFixtures::exifText(file->exifData(), "Exif.Image.Orientation"), "1");
    EXPECT_EQ(TiffFixtures::exifText(file->exifData(), "Exif.Photo.PixelXDimension"), std::to_string(Region.width()));
    EXPECT_EQ(TiffFixtures::exifText(file->exifData(), "Exif.Photo.PixelYDimension"), std::to_string(Region.height()));
    expectTheCut(target);
}

// A source that went, a read-only target and a full disk: no crop, the files as they were, nothing
// beside them.
TEST(CroppedTiffSave, ABadTargetOrAMissingSourceWritesNothing)
{
    test::TempFolder folder;
    const QString path = TiffFixtures::sidewaysTiff(folder.filePath(QStringLiteral("scan.tif")), COMPRESSION_LZW, 8);
    const QByteArray before = test::fileBytes(path);

    EXPECT_FALSE(CroppedImageWriter::write(
        folder.filePath(QStringLiteral("new.tif")), folder.filePath(QStringLiteral("gone.tif")), std::nullopt, Region));
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup));
    EXPECT_FALSE(CroppedImageWriter::write(path, path, std::nullopt, Region));
    EXPECT_EQ(test::fileBytes(path), before);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("scan.tif") });

    const QString small = folder.makeDir(QStringLiteral("small"));
    const test::SmallFileSystem full(small, QStringLiteral("64k"));
    if (!full.mounted())
        GTEST_SKIP() << "no small file system could be mounted (that needs root)";
    // An uncompressed page of 45 KB: the file system has no room for a second one.
    const QString large = small + QStringLiteral("/large.tif");
    ASSERT_TRUE(TiffFixtures::plainTiff(large, "w", QSize(150, 100), 8, COMPRESSION_NONE,
        [](int x, int y) { return std::uint16_t(((x * 7 + y * 13) ^ (x * y)) & 0xFF); }));
    const QByteArray largeBefore = test::fileBytes(large);
    EXPECT_FALSE(CroppedImageWriter::write(large, large, std::nullopt, QRect(0, 0, 150, 99)));
    EXPECT_EQ(test::fileBytes(large), largeBefore);
    EXPECT_EQ(QDir(small).entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("large.tif") });
}

// Onto itself, a crop keeps the page's kind exactly (its photometric interpretation, bits a sample,
// samples and compression), the pixels it cut as they were, and the tags beside them.
TEST(CroppedTiffSave, OverwritingKeepsThePagesKind)
{
    using Kind = TiffFixtures::Kind;
    const QRect region(16, 8, 48, 40);
    for (const Kind kind : { Kind::GreyLzw, Kind::BilevelG4, Kind::Palette, Kind::JpegRgb, Kind::Rgb16 }) {
        SCOPED_TRACE(TiffFixtures::nameOf(kind));
        test::TempFolder folder;
        const QString path = TiffFixtures::kindTiff(folder.filePath(QStringLiteral("page.tif")), kind);
        const TiffFixtures::PageKind before = TiffFixtures::kindOf(path);
        const QImage decodedBefore = TiffFixtures::decoded(path);
        const std::vector<QByteArray> rowsBefore = TiffFixtures::rowsOf(path);
        const qint64 sizeBefore = QFileInfo(path).size();
        ASSERT_TRUE(CroppedImageWriter::write(path, path, std::nullopt, region));

        EXPECT_EQ(TiffFixtures::kindOf(path), before);
        EXPECT_LT(QFileInfo(path).size(), sizeBefore);
        const QImage decoded = TiffFixtures::decoded(path);
        ASSERT_EQ(decoded.size(), region.size());
        if (kind == Kind::JpegRgb) {
            const QColor centre = decoded.pixelColor(24, 20);
            const QColor expected = decodedBefore.pixelColor(region.x() + 24, region.y() + 20);
            EXPECT_NEAR(centre.red(), expected.red(), 6);
            EXPECT_NEAR(centre.green(), expected.green(), 6);
            EXPECT_NEAR(centre.blue(), expected.blue(), 6);
        } else {
            EXPECT_EQ(decoded, decodedBefore.copy(region));
        }
        if (kind == Kind::Rgb16) {
            // Every 16-bit sample as it was, none a widened 8-bit one.
            const std::vector<QByteArray> rows = TiffFixtures::rowsOf(path);
            ASSERT_EQ(rows.size(), std::size_t(region.height()));
            for (int y = 0; y < region.height(); ++y)
                ASSERT_EQ(rows[std::size_t(y)],
                    rowsBefore[std::size_t(region.y() + y)].mid(region.x() * 6, region.width() * 6));
        }
        auto file = Exiv2::ImageFactory::open(path.toStdString());
        file->readMetadata();
        EXPECT_EQ(TiffFixtures::exifText(file->exifData(), "Exif.Image.Artist"), TiffFixtures::Artist);
        EXPECT_EQ(TiffFixtures::exifText(file->exifData(), "Exif.Image.ImageDescription"), TiffFixtures::Description);
        EXPECT_EQ(TiffFixtures::exifText(file->exifData(), "Exif.Image.Software"), TiffFixtures::Software);
    }
}

} // namespace croppedtiff
} // namespace mervane::core
