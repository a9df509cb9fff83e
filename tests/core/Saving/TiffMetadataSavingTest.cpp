// A picture saved as TIFF by the imaging library (Save as, convert, resize) carries the metadata TIFF
// holds: the tags of its source's EXIF block or TIFF page (Artist, Copyright, DateTime, Make...), its
// EXIF directory with the written size, XMP, IPTC and the colour profile, upright with orientation 1.
// A TIFF resized in place keeps its pages, each with its own tags.
#include "core/Saving/SaveImageFileHelper.h"
#include "tests/core/Saving/SavingFixtures.h"
#include "tests/core/Saving/TiffFixtures.h"
#include "tests/support/ExifToolRun.h"
#include "tests/support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QImageReader>

#include <exiv2/exiv2.hpp>
#include <gtest/gtest.h>
#include <tiffio.h>

namespace mervane::core {
namespace tiffmetadata {

using test::ExifToolRun;
using test::TiffFixtures;
using PageLayout = TiffFixtures::PageLayout;

struct Metadata
{
    Exiv2::ExifData exif;
    Exiv2::IptcData iptc;
    std::string xmp;
};

Metadata metadataOf(const QString& path)
{
    auto file = Exiv2::ImageFactory::open(path.toStdString());
    file->readMetadata();
    return { file->exifData(), file->iptcData(), file->xmpPacket() };
}

std::string text(const Metadata& metadata, const char* key)
{
    return TiffFixtures::exifText(metadata.exif, key);
}

// A photo stored sideways (60 × 40, shown 40 × 60) with a camera, an artist, its EXIF pixel size,
// an XMP title and a colour profile: a JPEG made by exiftool, or the PNG the program makes of it.
QString sidewaysPhoto(const test::TempFolder& folder, const QString& extension)
{
    QString error;
    const QString jpeg
        = ExifToolRun::writeTurnedPhoto(folder.filePath(QStringLiteral("photo.jpg")), { 60, 40 }, 6, &error);
    EXPECT_FALSE(jpeg.isEmpty()) << error.toStdString();
    EXPECT_TRUE(ExifToolRun::write(jpeg,
        { QStringLiteral("-Artist=") + QLatin1String(TiffFixtures::Artist), QStringLiteral("-ExifImageWidth=60"),
            QStringLiteral("-ExifImageHeight=40") }));
    if (extension == u".jpg")
        return jpeg;
    // The program's PNG of it: upright, with the photo's EXIF, XMP and profile in its chunks.
    SaveImageRequest request;
    request.SourcePath = jpeg;
    request.DestinationPath = folder.filePath(QStringLiteral("photo") + extension);
    request.Extension = extension;
    EXPECT_TRUE(SaveImageFileHelper::SaveImage(request));
    return *request.DestinationPath;
}

TEST(TiffMetadataSaving, APictureSavedAsTiffCarriesItsMetadata)
{
    struct Case
    {
        const char* name;
        const char* extension;
    };
    for (const Case& c : { Case { "JPEG", ".jpg" }, Case { "PNG", ".png" } }) {
        SCOPED_TRACE(c.name);
        test::TempFolder folder;
        const QString source = sidewaysPhoto(folder, QLatin1String(c.extension));
        for (const char* extension : { ".tif", ".tiff" }) {
            SaveImageRequest request;
            request.SourcePath = source;
            request.DestinationPath = folder.filePath(QStringLiteral("converted") + QLatin1String(extension));
            request.Extension = QLatin1String(extension);
            ASSERT_TRUE(SaveImageFileHelper::SaveImage(request));

            const QString target = *request.DestinationPath;
            const std::vector<PageLayout> pages = TiffFixtures::pagesOf(target);
            ASSERT_EQ(pages.size(), 1u);
            EXPECT_EQ(pages[0].width, 40u);
            EXPECT_EQ(pages[0].height, 60u);
            EXPECT_EQ(pages[0].orientation, 1);
            const Metadata written = metadataOf(target);
            EXPECT_EQ(text(written, "Exif.Image.Make"), ExifToolRun::cameraName().toStdString());
            EXPECT_EQ(text(written, "Exif.Image.Artist"), TiffFixtures::Artist);
            EXPECT_EQ(text(written, "Exif.Image.Orientation"), "1");
            EXPECT_EQ(text(written, "Exif.Photo.PixelXDimension"), "40");
            EXPECT_EQ(text(written, "Exif.Photo.PixelYDimension"), "60");
            EXPECT_NE(written.xmp.find(ExifToolRun::xmpTitle().toStdString()), std::string::npos);
            // Another program's reading of the profile.
            QString error;
            EXPECT_EQ(ExifToolRun::read(target, &error).value(QStringLiteral("ProfileDescription")).toString(),
                ExifToolRun::profileDescription())
                << error.toStdString();
            // Upright: the stored top-left corner (white) is at the top right.
            QImageReader reader(target);
            reader.setAutoTransform(false);
            const QImage pixels = reader.read();
            ASSERT_EQ(pixels.size(), QSize(40, 60));
            EXPECT_GT(qGray(pixels.pixel(38, 2)), 200);
            EXPECT_LT(qGray(pixels.pixel(2, 2)), 120);
        }
    }
}

// A TIFF saved as a TIFF of another name, resized, in its byte order.
TEST(TiffMetadataSaving, ATiffSavedAsTiffKeepsItsTags)
{
    struct Case
    {
        const char* name;
        const char* mode;
        quint16 compression;
    };
    for (const Case& c : { Case { "little-endian, Deflate", "wl", COMPRESSION_ADOBE_DEFLATE },
             Case { "big-endian, LZW", "wb", COMPRESSION_LZW } }) {
        SCOPED_TRACE(c.name);
        test::TempFolder folder;
        const QString source
            = TiffFixtures::sidewaysTiff(folder.filePath(QStringLiteral("scan.tif")), c.compression, 8, false, c.mode);
        SaveImageRequest request;
        request.SourcePath = source;
        request.DestinationPath = folder.filePath(QStringLiteral("copy.tiff"));
        request.Extension = QStringLiteral(".tiff");
        request.Width = 20;
        ASSERT_TRUE(SaveImageFileHelper::SaveImage(request));

        const QString target = *request.DestinationPath;
        EXPECT_EQ(test::fileBytes(target).left(2), test::fileBytes(source).left(2));
        const std::vector<PageLayout> pages = TiffFixtures::pagesOf(target);
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(pages[0].width, 20u);
        EXPECT_EQ(pages[0].height, 40u);
        EXPECT_EQ(pages[0].orientation, 1);
        EXPECT_EQ(pages[0].compression, c.compression);
        TiffFixtures::expectTheSidewaysTiffsMetadata(target, QSize(20, 40));
    }
}

// A BigTIFF stays one, with its tags.
TEST(TiffMetadataSaving, ABigTiffKeepsItsTags)
{
    test::TempFolder folder;
    const QString source = folder.filePath(QStringLiteral("big.tif"));
    ASSERT_TRUE(TiffFixtures::plainTiff(
        source, "w8", QSize(30, 20), 8, COMPRESSION_LZW, [](int, int) { return std::uint16_t(0x40); }));
    ASSERT_TRUE(SaveImageFileHelper::ResizeImage(QFileInfo(source), 15, 10, std::nullopt));

    const std::unique_ptr<TIFF, decltype(&TIFFClose)> tiff(
        TIFFOpen(QFile::encodeName(source).constData(), "r"), &TIFFClose);
    ASSERT_TRUE(tiff);
    EXPECT_TRUE(TIFFIsBigTIFF(tiff.get()));
    std::uint32_t width = 0;
    TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width);
    EXPECT_EQ(width, 15u);
    const char* artist = nullptr;
    ASSERT_TRUE(TIFFGetField(tiff.get(), TIFFTAG_ARTIST, &artist));
    EXPECT_STREQ(artist, TiffFixtures::Artist);
}

// The resize window and the information window's size boxes: every page resized upright, each with
// its own tags; the first with the file's.
TEST(TiffMetadataSaving, ATiffResizedInPlaceKeepsItsPagesAndTags)
{
    test::TempFolder folder;
    const QString path
        = TiffFixtures::sidewaysTiff(folder.filePath(QStringLiteral("pages.tif")), COMPRESSION_LZW, 8, true);
    const std::vector<PageLayout> before = TiffFixtures::pagesOf(path);
    ASSERT_EQ(before.size(), 4u);
    // The upright first page is 40 × 80.
    ASSERT_TRUE(SaveImageFileHelper::ResizeImage(QFileInfo(path), 20, 40, std::nullopt));

    const std::vector<PageLayout> after = TiffFixtures::pagesOf(path);
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after[0].width, 20u);
    EXPECT_EQ(after[0].height, 40u);
    EXPECT_EQ(after[0].orientation, 1);
    EXPECT_EQ(after[0].bits, 8);
    EXPECT_EQ(after[0].compression, COMPRESSION_LZW);
    TiffFixtures::expectTheSidewaysTiffsMetadata(path, QSize(20, 40));
    // The yellow page of 30 × 20, fitted into 20 × 40.
    EXPECT_EQ(after[2].width, 20u);
    EXPECT_EQ(after[2].height, 13u);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("pages.tif") });
}

} // namespace tiffmetadata
} // namespace mervane::core
