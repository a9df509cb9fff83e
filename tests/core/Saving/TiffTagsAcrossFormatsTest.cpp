// A TIFF's tags (Artist, ImageDescription, Software, its EXIF directory) reach every format that
// holds EXIF, by every route that writes one of it: save as, a crop, the annotation editor, the
// effects, the batch (into TIFF too) and the saves of pictures too large for the imaging library.
#include "core/Annotation/AnnotatedImageWriter.h"
#include "core/Annotation/ImageAnnotationRenderer.h"
#include "core/Batch/BatchResizeEngine.h"
#include "core/Effects/EffectedImageWriter.h"
#include "core/Saving/CroppedImageWriter.h"
#include "core/Saving/LargePictureSave.h"
#include "core/Saving/SaveImageFileHelper.h"
#include "tests/core/Saving/TiffFixtures.h"
#include "tests/support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QImageReader>

#include <exiv2/exiv2.hpp>
#include <gtest/gtest.h>
#include <tiffio.h>

#include <functional>

namespace mervane::core {
namespace tifftagsacross {

using test::TiffFixtures;

void expectTheTags(const QString& path)
{
    SCOPED_TRACE(path.toStdString());
    ASSERT_TRUE(QFileInfo(path).isFile());
    auto file = Exiv2::ImageFactory::open(path.toStdString());
    file->readMetadata();
    const Exiv2::ExifData& exif = file->exifData();
    EXPECT_EQ(TiffFixtures::exifText(exif, "Exif.Image.Artist"), TiffFixtures::Artist);
    EXPECT_EQ(TiffFixtures::exifText(exif, "Exif.Image.ImageDescription"), TiffFixtures::Description);
    EXPECT_EQ(TiffFixtures::exifText(exif, "Exif.Image.Software"), TiffFixtures::Software);
}

bool writeFile(const QString& path, const std::optional<QByteArray>& bytes)
{
    QFile file(path);
    return bytes && file.open(QIODevice::WriteOnly) && file.write(*bytes) == bytes->size();
}

TEST(TiffTagsAcrossFormats, EveryRouteCarriesTheTagsIntoEveryFormatThatHoldsThem)
{
    using Route = std::function<bool(const QString& source, const QString& target)>;
    ImageEffectConfig brighter;
    brighter.Brightness = 10;
    const std::pair<const char*, Route> routes[] = {
        { "save as",
            [](const QString& source, const QString& target) {
                SaveImageRequest request;
                request.SourcePath = source;
                request.DestinationPath = target;
                request.Extension = u'.' + QFileInfo(target).suffix();
                return SaveImageFileHelper::SaveImage(request);
            } },
        { "crop",
            [](const QString& source, const QString& target) {
                return CroppedImageWriter::write(target, source, std::nullopt, QRect(8, 8, 40, 30));
            } },
        { "annotation",
            [](const QString& source, const QString& target) {
                return AnnotatedImageWriter::write(ImageAnnotationRenderer::Render(source, {}), target);
            } },
        { "effects",
            [brighter](const QString& source, const QString& target) {
                return EffectedImageWriter::write(EffectedImageWriter::render(source, brighter), source, target);
            } },
        { "a picture too large for the imaging library",
            [](const QString& source, const QString& target) {
                PictureMetadata metadata;
                QList<JpegMetadataCopy::Segment> segments;
                QFile file(source);
                if (!file.open(QIODevice::ReadOnly))
                    return false;
                QImage pixels = LargePictureSave::decodeUpright(source, file.readAll(), metadata, segments);
                return writeFile(target,
                    LargePictureSave::encode(std::move(pixels), u'.' + QFileInfo(target).suffix(), metadata, {}));
            } },
    };
    for (const auto& [name, route] : routes) {
        for (const char* extension : { "jpg", "png", "webp" }) {
            SCOPED_TRACE(std::string(name) + " as " + extension);
            test::TempFolder folder;
            const QString source
                = TiffFixtures::kindTiff(folder.filePath(QStringLiteral("scan.tif")), TiffFixtures::Kind::GreyLzw);
            const QString target = folder.filePath(QStringLiteral("out.") + QString::fromLatin1(extension));
            ASSERT_TRUE(route(source, target));
            expectTheTags(target);
        }
    }
}

// The tags of the EXIF directory go too, the picture upright and the block saying so.
TEST(TiffTagsAcrossFormats, TheExifDirectoryGoesWithThemUpright)
{
    test::TempFolder folder;
    const QString source
        = TiffFixtures::sidewaysTiff(folder.filePath(QStringLiteral("turned.tif")), COMPRESSION_LZW, 8);
    SaveImageRequest request;
    request.SourcePath = source;
    request.DestinationPath = folder.filePath(QStringLiteral("turned.jpg"));
    request.Extension = QStringLiteral(".jpg");
    ASSERT_TRUE(SaveImageFileHelper::SaveImage(request));
    auto file = Exiv2::ImageFactory::open(folder.filePath(QStringLiteral("turned.jpg")).toStdString());
    file->readMetadata();
    const Exiv2::ExifData& exif = file->exifData();
    EXPECT_EQ(TiffFixtures::exifText(exif, "Exif.Image.Artist"), TiffFixtures::Artist);
    EXPECT_EQ(TiffFixtures::exifText(exif, "Exif.Image.Copyright"), TiffFixtures::Copyright);
    EXPECT_EQ(TiffFixtures::exifText(exif, "Exif.Photo.DateTimeOriginal"), TiffFixtures::DateTime);
    EXPECT_EQ(TiffFixtures::exifText(exif, "Exif.Image.Orientation"), "1");
    EXPECT_EQ(TiffFixtures::exifText(exif, "Exif.Photo.PixelXDimension"), std::to_string(TiffFixtures::StoredHeight));
    EXPECT_EQ(TiffFixtures::exifText(exif, "Exif.Photo.PixelYDimension"), std::to_string(TiffFixtures::StoredWidth));
    // Neither the strips nor the colour profile's or XMP's tags are EXIF's.
    EXPECT_EQ(exif.findKey(Exiv2::ExifKey("Exif.Image.StripOffsets")), exif.end());
    EXPECT_EQ(exif.findKey(Exiv2::ExifKey("Exif.Image.InterColorProfile")), exif.end());
    QImageReader reader(folder.filePath(QStringLiteral("turned.jpg")));
    reader.setAutoTransform(false);
    EXPECT_EQ(reader.size(), QSize(TiffFixtures::StoredHeight, TiffFixtures::StoredWidth));
}

TEST(TiffTagsAcrossFormats, TheBatchCarriesTheTagsIntoTiffJpegAndPng)
{
    for (const auto& [target, extension] : { std::pair { ConversionTarget::NoConversion, "tif" },
             std::pair { ConversionTarget::Jpg, "jpg" }, std::pair { ConversionTarget::Png, "png" } }) {
        SCOPED_TRACE(extension);
        test::TempFolder folder;
        folder.makeDir(QStringLiteral("in"));
        const QString source
            = TiffFixtures::kindTiff(folder.filePath(QStringLiteral("in/scan.tif")), TiffFixtures::Kind::GreyLzw);
        BatchResizeOptions options;
        options.Files = { source };
        options.OutputFolder = folder.filePath(QStringLiteral("out"));
        options.SelectedConversionTarget = int(target);
        options.IsPercentageResizing = true;
        options.PercentageValue = 50;
        ASSERT_EQ(BatchResizeEngine::run(options, {}, {}).written, 1);
        expectTheTags(folder.filePath(QStringLiteral("out/scan.") + QString::fromLatin1(extension)));
    }
}

} // namespace tifftagsacross
} // namespace mervane::core
