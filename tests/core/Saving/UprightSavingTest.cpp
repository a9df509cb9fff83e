// Pictures stored on their side (an EXIF orientation) are sized and written upright, with their
// metadata, by every path that rewrites a file: resize, the information window's size boxes and
// conversion to each format. Read back with exiftool.
#include "core/Imaging/JxlImageDecoder.h"
#include "core/Saving/ConversionHelper.h"
#include "core/Saving/SaveImageFileHelper.h"
#include "tests/core/Saving/SavingFixtures.h"
#include "tests/support/ExifToolRun.h"
#include "tests/support/TestFolders.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QJsonObject>

using mervane::core::ConversionHelper;
using mervane::core::SaveImageFileHelper;
using mervane::core::SaveImageRequest;
using namespace mervane::test;

namespace {

// 1200x800 stored with orientation 6: shown 800x1200, a portrait.
class UprightSaving : public testing::Test
{
protected:
    void SetUp() override
    {
        QString error;
        source
            = ExifToolRun::writeTurnedPhoto(folder.filePath(QStringLiteral("portrait.jpg")), { 1200, 800 }, 6, &error);
        ASSERT_FALSE(source.isEmpty()) << error.toStdString();
    }

    static QJsonObject tagsOf(const QString& path)
    {
        QString error;
        const QJsonObject tags = ExifToolRun::read(path, &error);
        EXPECT_FALSE(tags.isEmpty()) << error.toStdString();
        return tags;
    }

    static QSize sizeOf(const QJsonObject& tags)
    {
        return QSize(
            tags.value(QStringLiteral("ImageWidth")).toInt(), tags.value(QStringLiteral("ImageHeight")).toInt());
    }

    // Upright and tagged so: orientation 1 (or none), and the stored top-left corner of the source
    // (white) now at the top right.
    static void expectUpright(const QString& path, const QJsonObject& tags, bool checkPixels)
    {
        EXPECT_EQ(tags.value(QStringLiteral("Orientation")).toInt(1), 1) << path.toStdString();
        if (!checkPixels)
            return;
        QImageReader reader(path);
        reader.setAutoTransform(false);
        const QImage pixels = reader.read();
        ASSERT_FALSE(pixels.isNull()) << path.toStdString();
        EXPECT_GT(qGray(pixels.pixel(pixels.width() - 2, 2)), 200) << path.toStdString();
        EXPECT_LT(qGray(pixels.pixel(2, 2)), 120) << path.toStdString();
    }

    static void expectMetadataKept(const QString& path, const QJsonObject& tags, bool xmp = true)
    {
        EXPECT_EQ(tags.value(QStringLiteral("Make")).toString().toStdString(), ExifToolRun::cameraName().toStdString())
            << path.toStdString();
        if (xmp) {
            EXPECT_EQ(
                tags.value(QStringLiteral("Title")).toString().toStdString(), ExifToolRun::xmpTitle().toStdString())
                << path.toStdString();
        }
        EXPECT_EQ(tags.value(QStringLiteral("ProfileDescription")).toString().toStdString(),
            ExifToolRun::profileDescription().toStdString())
            << path.toStdString();
    }

    TempFolder folder;
    QString source;
};

TEST_F(UprightSaving, ResizeInPlaceGivesTheUprightSizeAskedFor)
{
    // The resize window's boxes: 400x600 for the portrait it shows.
    ASSERT_TRUE(SaveImageFileHelper::ResizeImage(QFileInfo(source), 400, 600, 90));

    const QJsonObject tags = tagsOf(source);
    EXPECT_EQ(sizeOf(tags), QSize(400, 600));
    expectUpright(source, tags, true);
    expectMetadataKept(source, tags);
    EXPECT_FALSE(hasTemporaryFiles(folder.path()));
}

TEST_F(UprightSaving, TheInformationWindowsSizeBoxesAreTheUprightSides)
{
    struct Case
    {
        bool byWidth;
        double value;
        QSize expected;
    };
    for (const Case& c : { Case { true, 400, { 400, 600 } }, Case { false, 300, { 200, 300 } } }) {
        SetUp();
        const bool resized = c.byWidth ? ConversionHelper::resizeByWidth(QFileInfo(source), c.value)
                                       : ConversionHelper::resizeByHeight(QFileInfo(source), c.value);
        ASSERT_TRUE(resized);
        const QJsonObject tags = tagsOf(source);
        EXPECT_EQ(sizeOf(tags), c.expected) << (c.byWidth ? "width " : "height ") << c.value;
        expectUpright(source, tags, true);
        expectMetadataKept(source, tags);
    }
}

TEST_F(UprightSaving, ConversionsAreUprightAndKeepTheirMetadata)
{
    struct Case
    {
        const char* extension;
        bool pixelsReadable; // Qt reads the format here, so the corner can be checked
    };
    for (const Case& c :
        { Case { ".png", true }, Case { ".webp", true }, Case { ".jpg", true }, Case { ".avif", false } }) {
        SaveImageRequest request;
        request.SourcePath = source;
        request.DestinationPath = folder.filePath(QStringLiteral("converted") + QLatin1String(c.extension));
        request.Extension = QLatin1String(c.extension);
        ASSERT_TRUE(SaveImageFileHelper::SaveImage(request)) << c.extension;

        const QString output = *request.DestinationPath;
        const QJsonObject tags = tagsOf(output);
        EXPECT_EQ(sizeOf(tags), QSize(800, 1200)) << c.extension;
        expectUpright(output, tags, c.pixelsReadable);
        expectMetadataKept(output, tags);
    }
}

TEST_F(UprightSaving, PngAndWebpSourcesGiveTheirMetadataToWhatIsMadeOfThem)
{
    // Sources in the formats whose standard metadata chunks the imaging library does not read.
    for (const char* extension : { ".png", ".webp" }) {
        SaveImageRequest first;
        first.SourcePath = source;
        first.DestinationPath = folder.filePath(QStringLiteral("middle") + QLatin1String(extension));
        first.Extension = QLatin1String(extension);
        ASSERT_TRUE(SaveImageFileHelper::SaveImage(first)) << extension;
        SaveImageRequest second;
        second.SourcePath = *first.DestinationPath;
        second.DestinationPath
            = folder.filePath(QStringLiteral("from-") + QLatin1String(extension + 1) + QStringLiteral(".jpg"));
        second.Extension = QStringLiteral(".jpg");
        second.Width = 200;
        ASSERT_TRUE(SaveImageFileHelper::SaveImage(second)) << extension;

        const QJsonObject tags = tagsOf(*second.DestinationPath);
        EXPECT_EQ(sizeOf(tags), QSize(200, 300)) << extension;
        expectUpright(*second.DestinationPath, tags, true);
        expectMetadataKept(*second.DestinationPath, tags);
    }
}

TEST_F(UprightSaving, JpegXlIsUprightWithTheSourcesColoursAndMetadata)
{
    // exiftool reads a JPEG XL file's EXIF and XMP boxes but neither its size nor its profile, which
    // lie in the code stream: our decoder reads those back.
    SaveImageRequest request;
    request.SourcePath = source;
    request.DestinationPath = folder.filePath(QStringLiteral("converted.jxl"));
    request.Extension = QStringLiteral(".jxl");
    ASSERT_TRUE(SaveImageFileHelper::SaveImage(request));
    SaveImageRequest png = request;
    png.DestinationPath = folder.filePath(QStringLiteral("converted.png"));
    png.Extension = QStringLiteral(".png");
    ASSERT_TRUE(SaveImageFileHelper::SaveImage(png));

    const QJsonObject tags = tagsOf(*request.DestinationPath);
    expectUpright(*request.DestinationPath, tags, false);
    EXPECT_EQ(tags.value(QStringLiteral("Make")).toString().toStdString(), ExifToolRun::cameraName().toStdString());
    EXPECT_EQ(tags.value(QStringLiteral("Title")).toString().toStdString(), ExifToolRun::xmpTitle().toStdString());

    const QImage pixels = mervane::core::JxlImageDecoder::decode(fileBytes(*request.DestinationPath));
    const QImage reference(*png.DestinationPath);
    ASSERT_EQ(pixels.size(), QSize(800, 1200));
    EXPECT_GT(qGray(pixels.pixel(pixels.width() - 2, 2)), 200);
    // The same values as the other outputs: the pixels are read in the profile they were written in.
    for (const QPoint at : { QPoint(400, 300), QPoint(700, 1100) }) {
        const QRgb jxl = pixels.pixel(at);
        const QRgb expected = reference.pixel(at);
        EXPECT_NEAR(qRed(jxl), qRed(expected), 6) << at.x() << "," << at.y();
        EXPECT_NEAR(qBlue(jxl), qBlue(expected), 6) << at.x() << "," << at.y();
    }
}

TEST_F(UprightSaving, AResizedConversionNamesItsOwnSizeInTheExifBlock)
{
    ASSERT_TRUE(
        ExifToolRun::write(source, { QStringLiteral("-ExifImageWidth=1200"), QStringLiteral("-ExifImageHeight=800") }));
    SaveImageRequest request;
    request.SourcePath = source;
    request.DestinationPath = folder.filePath(QStringLiteral("small.png"));
    request.Extension = QStringLiteral(".png");
    request.Width = 200;
    request.Height = 300;
    ASSERT_TRUE(SaveImageFileHelper::SaveImage(request));

    const QJsonObject tags = tagsOf(*request.DestinationPath);
    EXPECT_EQ(sizeOf(tags), QSize(200, 300));
    EXPECT_EQ(tags.value(QStringLiteral("ExifImageWidth")).toInt(), 200);
    EXPECT_EQ(tags.value(QStringLiteral("ExifImageHeight")).toInt(), 300);
}

} // namespace
