// Saving a picture too large for the imaging library's memory: written by the program's own
// decoders and encoders in every format they write, upright with its metadata, without a pixel
// cache on the disk; any other format is refused before anything is written, with the reason.
#include "core/Saving/LargePictureSave.h"
#include "core/Imaging/JxlImageDecoder.h"
#include "core/Imaging/MagickSetup.h"
#include "core/Imaging/MagickTemporaryFolder.h"
#include "core/Saving/CroppedImageWriter.h"
#include "core/Saving/SaveImageFileHelper.h"
#include "tests/core/Saving/SavingFixtures.h"
#include "tests/support/ExifToolRun.h"
#include "tests/support/TestFolders.h"

#include <Magick++.h>

#include <QDir>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace mervane::core;
using namespace mervane::test;

namespace {

// The imaging library's limits made small (its memory holds a twelfth of the picture below) and no
// room on the disk: as a 12000 × 10000 photo meets Debian's limits with a full temporary folder.
class SmallImagingLibraryLimits
{
public:
    SmallImagingLibraryLimits()
    {
        ensureMagickInitialized();
        m_memory = Magick::ResourceLimits::memory();
        m_map = Magick::ResourceLimits::map();
        m_disk = Magick::ResourceLimits::disk();
        Magick::ResourceLimits::memory(1 << 20);
        Magick::ResourceLimits::map(1 << 20);
        Magick::ResourceLimits::disk(0);
    }
    ~SmallImagingLibraryLimits()
    {
        Magick::ResourceLimits::memory(m_memory);
        Magick::ResourceLimits::map(m_map);
        Magick::ResourceLimits::disk(m_disk);
    }
    SmallImagingLibraryLimits(const SmallImagingLibraryLimits&) = delete;
    SmallImagingLibraryLimits& operator=(const SmallImagingLibraryLimits&) = delete;

private:
    MagickCore::MagickSizeType m_memory = 0;
    MagickCore::MagickSizeType m_map = 0;
    MagickCore::MagickSizeType m_disk = 0;
};

// Beside the imaging library's own folder (empty), nothing in the temporary folder: no pixel cache
// anywhere.
void expectNoPixelCacheIn(const QString& temporary)
{
    const QString imaging = QFileInfo(MagickTemporaryFolder::path()).fileName();
    EXPECT_TRUE(QDir(MagickTemporaryFolder::path()).isEmpty()) << "no pixel cache in the imaging library's folder";
    QStringList left = folderEntries(temporary);
    for (const QString& own : { imaging, imaging + QStringLiteral(".lock"), imaging + QStringLiteral(".mark") })
        left.removeAll(own);
    EXPECT_TRUE(left.isEmpty()) << "no pixel cache in the temporary folder: " << left.join(u' ').toStdString();
}

// A camera photo stored on its side (orientation 6): 600 × 400 stored, 400 × 600 upright, with the
// imaging library's limits made small and a temporary folder of the test's own.
class LargePhoto : public testing::Test
{
protected:
    void SetUp() override
    {
        source = ExifToolRun::writeTurnedPhoto(
            folder.makeDir(QStringLiteral("in")) + QStringLiteral("/big.jpg"), QSize(600, 400), 6, &error);
        ASSERT_FALSE(source.isEmpty()) << error.toStdString();
        QDir().mkpath(folder.filePath(QStringLiteral("out")));
    }

    TempFolder folder;
    QString error;
    QString source;
    const QString temporary = folder.makeDir(QStringLiteral("tmp"));
    const ScopedEnv tmpdir { "TMPDIR", temporary.toUtf8() };
    const SmallImagingLibraryLimits limits;
};

TEST_F(LargePhoto, APictureBeyondTheLibrarysMemoryIsSavedInEveryFormatTheProgramWrites)
{

    struct Case
    {
        const char* name;
        std::optional<std::uint32_t> width;
        std::optional<double> rotation;
        QSize size;
    };
    // (At full size, a WebP, AVIF or HEIC file read back by the imaging library would need its pixel
    // cache on the disk.)
    for (const Case& c : { Case { "big.png", {}, {}, QSize(400, 600) }, Case { "big.jpg", {}, {}, QSize(400, 600) },
             Case { "big.webp", 200, {}, QSize(200, 300) }, Case { "full.webp", {}, {}, QSize(400, 600) },
             Case { "big.avif", {}, {}, QSize(400, 600) }, Case { "big.heic", {}, {}, QSize(400, 600) },
             Case { "big.jxl", {}, 90.0, QSize(600, 400) }, Case { "turned.png", {}, 90.0, QSize(600, 400) },
             Case { "small.tif", 100, {}, QSize(100, 150) } }) {
        SaveImageRequest request;
        request.SourcePath = source;
        request.DestinationPath = folder.filePath(QStringLiteral("out/") + QString::fromLatin1(c.name));
        request.Extension = u'.' + QFileInfo(QString::fromLatin1(c.name)).suffix();
        request.Width = c.width;
        request.RotationAngle = c.rotation;
        const SaveImageResult result = SaveImageFileHelper::SaveImageChecked(request);
        ASSERT_TRUE(result.Saved) << c.name << " " << result.Refusal.toStdString();
        if (request.Extension == u".jxl") {
            // Qt and exiftool read no JPEG XL here: its decoder tells the size.
            EXPECT_EQ(JxlImageDecoder::probeSize(fileBytes(*request.DestinationPath)), c.size);
            continue;
        }
        if (request.Extension == u".avif" || request.Extension == u".heic") {
            // No reader of these in Qt here: exiftool tells the size and the camera.
            const QJsonObject heif = ExifToolRun::read(*request.DestinationPath, &error);
            EXPECT_EQ(QSize(heif.value(QStringLiteral("ImageWidth")).toInt(),
                          heif.value(QStringLiteral("ImageHeight")).toInt()),
                c.size)
                << c.name;
            EXPECT_EQ(heif.value(QStringLiteral("Make")).toString(), ExifToolRun::cameraName()) << c.name;
            continue;
        }
        const QJsonObject tags = ExifToolRun::read(*request.DestinationPath, &error);
        ASSERT_FALSE(tags.isEmpty()) << error.toStdString();
        EXPECT_EQ(
            QSize(tags.value(QStringLiteral("ImageWidth")).toInt(), tags.value(QStringLiteral("ImageHeight")).toInt()),
            c.size)
            << c.name;
        // (The imaging library's TIFF writer carries no EXIF, whatever the picture's size.)
        if (request.Extension != u".tif") {
            EXPECT_EQ(tags.value(QStringLiteral("Make")).toString(), ExifToolRun::cameraName()) << c.name;
        }
        EXPECT_EQ(tags.value(QStringLiteral("Orientation")).toInt(1), 1) << c.name;
        // Upright: the stored top-left corner, white, is at the top right of the portrait.
        const QImage written = QImage(*request.DestinationPath);
        if (!c.rotation) {
            EXPECT_GT(qGray(written.pixel(written.width() - 2, 1)), 200) << c.name;
            EXPECT_LT(qGray(written.pixel(1, written.height() - 2)), 120) << c.name;
        }
    }
    expectNoPixelCacheIn(temporary);
    EXPECT_FALSE(hasTemporaryFiles(folder.filePath(QStringLiteral("out"))));
}

TEST_F(LargePhoto, ACropIsCutFromTheProgramsOwnDecodeAndWrittenInItsFormat)
{
    // The region of the upright picture (400 × 600); a small cut may go into any format.
    struct Case
    {
        const char* name;
        QRect region;
    };
    for (const Case& c : { Case { "cut.jpg", QRect(0, 0, 400, 500) }, Case { "cut.png", QRect(10, 20, 390, 580) },
             Case { "cut.webp", QRect(0, 0, 400, 600) }, Case { "small.tif", QRect(300, 0, 100, 50) } }) {
        const QString target = folder.filePath(QStringLiteral("out/") + QString::fromLatin1(c.name));
        EXPECT_EQ(CroppedImageWriter::refusalFor(target, source, std::nullopt, c.region), QString()) << c.name;
        ASSERT_TRUE(CroppedImageWriter::write(target, source, std::nullopt, c.region)) << c.name;
        const QImage written(target);
        EXPECT_EQ(written.size(), c.region.size()) << c.name;
        // Upright: the stored top-left corner, white, is at the top right of the portrait.
        if (c.region.right() == 399) {
            EXPECT_GT(qGray(written.pixel(written.width() - 2, 1)), 200) << c.name;
        }
    }
    expectNoPixelCacheIn(temporary);
    // A large cut into a format only the imaging library writes: refused, and said why.
    const QString tiff = folder.filePath(QStringLiteral("out/cut.tif"));
    const QString refusal = CroppedImageWriter::refusalFor(tiff, source, std::nullopt, QRect(0, 0, 400, 600));
    EXPECT_TRUE(refusal.contains(QStringLiteral("TIFF"))) << refusal.toStdString();
    EXPECT_FALSE(CroppedImageWriter::write(tiff, source, std::nullopt, QRect(0, 0, 400, 600)));
    EXPECT_FALSE(QFileInfo::exists(tiff));
    EXPECT_FALSE(hasTemporaryFiles(folder.filePath(QStringLiteral("out"))));
}

TEST(LargePictureSaveTest, APictureBeyondWhatASaveMayHoldIsRefusedAtOnceWithItsSize)
{
    // 30000 × 30000: its pixels alone would take 3.6 GB.
    for (const char* extension : { ".png", ".jpg", ".jxl" }) {
        const QString refusal
            = LargePictureSave::refusal(QSize(30000, 30000), QSize(30000, 30000), QString::fromLatin1(extension));
        EXPECT_TRUE(refusal.contains(QStringLiteral("900 megapixels"))) << refusal.toStdString();
        EXPECT_TRUE(refusal.contains(QStringLiteral("30000 × 30000"))) << refusal.toStdString();
    }
    // Nor may a picture be made that large.
    EXPECT_TRUE(LargePictureSave::refusal(QSize(10000, 10000), QSize(30000, 30000), QStringLiteral(".jpg"))
                    .contains(QStringLiteral("900 megapixels")));
    // What a save holds at once: at least the picture, and more for a PNG, whose rows its check inflates.
    const QSize photo(12000, 10000);
    EXPECT_GE(
        LargePictureSave::workingBytes(photo, photo, QStringLiteral(".jpg")), LargePictureSave::pixelBytes(photo));
    EXPECT_GT(LargePictureSave::workingBytes(photo, photo, QStringLiteral(".png")),
        LargePictureSave::workingBytes(photo, photo, QStringLiteral(".jpg")));
}

TEST(LargePictureSaveTest, OtherFormatsAreRefusedBeforeAnythingIsWrittenAndSaySo)
{
    TempFolder folder;
    const QString source = folder.write(QStringLiteral("big.jpg"), encoded(gradientImage(600, 400), "jpeg", 90));
    const SmallImagingLibraryLimits limits;
    for (const char* extension : { ".tif", ".bmp", ".gif" }) {
        SaveImageRequest request;
        request.SourcePath = source;
        request.DestinationPath = folder.filePath(QStringLiteral("big") + QString::fromLatin1(extension));
        request.Extension = QString::fromLatin1(extension);
        const SaveImageResult result = SaveImageFileHelper::SaveImageChecked(request);
        EXPECT_FALSE(result.Saved) << extension;
        EXPECT_TRUE(result.Refusal.contains(QString::fromLatin1(extension + 1).toUpper()))
            << result.Refusal.toStdString();
        EXPECT_TRUE(result.Refusal.contains(QStringLiteral("PNG"))) << result.Refusal.toStdString();
        EXPECT_FALSE(SaveImageFileHelper::SaveImage(request)) << extension;
        EXPECT_FALSE(QFileInfo::exists(*request.DestinationPath)) << extension;
    }
    EXPECT_EQ(folderEntries(folder.path()), QStringList { QStringLiteral("big.jpg") });
}

TEST(LargePictureSaveTest, WebpTellsItsLargestSideWhateverTheRoute)
{
    TempFolder folder;
    // A narrow strip, well within the library's memory, wider than WebP holds.
    const QString source = folder.write(QStringLiteral("strip.png"), encoded(gradientImage(17000, 40), "png"));
    SaveImageRequest request;
    request.SourcePath = source;
    request.DestinationPath = folder.filePath(QStringLiteral("strip.webp"));
    request.Extension = QStringLiteral(".webp");
    const SaveImageResult result = SaveImageFileHelper::SaveImageChecked(request);
    EXPECT_FALSE(result.Saved);
    EXPECT_TRUE(result.Refusal.contains(QStringLiteral("16383"))) << result.Refusal.toStdString();
    EXPECT_FALSE(QFileInfo::exists(*request.DestinationPath));
    // Resized to fit, it is written.
    request.Width = 8000;
    const SaveImageResult resized = SaveImageFileHelper::SaveImageChecked(request);
    EXPECT_TRUE(resized.Saved) << resized.Refusal.toStdString();
}

} // namespace
