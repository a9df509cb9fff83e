// Saving a picture too large for the imaging library's memory: written by the program's own
// decoders and encoders in every format they write, upright with its metadata, without a pixel
// cache on the disk; any other format is refused before anything is written, with the reason.
#include "core/Imaging/JxlImageDecoder.h"
#include "core/Imaging/MagickSetup.h"
#include "core/Saving/SaveImageFileHelper.h"
#include "tests/core/Saving/SavingFixtures.h"
#include "tests/support/ExifToolRun.h"
#include "tests/support/TestFolders.h"

#include <Magick++.h>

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

TEST(LargePictureSaveTest, APictureBeyondTheLibrarysMemoryIsSavedInEveryFormatTheProgramWrites)
{
    TempFolder folder;
    QString error;
    // Stored on its side (orientation 6): 600 × 400 stored, 400 × 600 upright.
    const QString source = ExifToolRun::writeTurnedPhoto(
        folder.makeDir(QStringLiteral("in")) + QStringLiteral("/big.jpg"), QSize(600, 400), 6, &error);
    ASSERT_FALSE(source.isEmpty()) << error.toStdString();
    const QString temporary = folder.makeDir(QStringLiteral("tmp"));
    const ScopedEnv tmpdir("TMPDIR", temporary.toUtf8());
    const SmallImagingLibraryLimits limits;

    struct Case
    {
        const char* name;
        std::optional<std::uint32_t> width;
        std::optional<double> rotation;
        QSize size;
    };
    for (const Case& c : { Case { "big.png", {}, {}, QSize(400, 600) }, Case { "big.jpg", {}, {}, QSize(400, 600) },
             Case { "big.webp", 200, {}, QSize(200, 300) }, Case { "big.jxl", {}, 90.0, QSize(600, 400) },
             Case { "turned.png", {}, 90.0, QSize(600, 400) } }) {
        SaveImageRequest request;
        request.SourcePath = source;
        request.DestinationPath = folder.filePath(QStringLiteral("out/") + QString::fromLatin1(c.name));
        QDir().mkpath(folder.filePath(QStringLiteral("out")));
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
        const QJsonObject tags = ExifToolRun::read(*request.DestinationPath, &error);
        ASSERT_FALSE(tags.isEmpty()) << error.toStdString();
        EXPECT_EQ(
            QSize(tags.value(QStringLiteral("ImageWidth")).toInt(), tags.value(QStringLiteral("ImageHeight")).toInt()),
            c.size)
            << c.name;
        EXPECT_EQ(tags.value(QStringLiteral("Make")).toString(), ExifToolRun::cameraName()) << c.name;
        EXPECT_EQ(tags.value(QStringLiteral("Orientation")).toInt(1), 1) << c.name;
        // Upright: the stored top-left corner, white, is at the top right of the portrait.
        const QImage written = QImage(*request.DestinationPath);
        if (!c.rotation) {
            EXPECT_GT(qGray(written.pixel(written.width() - 2, 1)), 200) << c.name;
            EXPECT_LT(qGray(written.pixel(1, written.height() - 2)), 120) << c.name;
        }
    }
    EXPECT_TRUE(folderEntries(temporary).isEmpty()) << "no pixel cache in the temporary folder";
    EXPECT_FALSE(hasTemporaryFiles(folder.filePath(QStringLiteral("out"))));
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
