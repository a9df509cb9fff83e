// The imaging library's pixel files go into a marked temporary folder of the program's own, and work
// that would not find room there is refused before the library starts it, with a message that says so.
#include "ImageFixtures.h"

#include "core/FileHandling/TemporaryFolders.h"
#include "core/Imaging/GetImageModel.h"
#include "core/Imaging/MagickSafety.h"
#include "core/Imaging/MagickTemporaryFolder.h"
#include "core/Localization/TranslationManager.h"
#include "core/Saving/SaveImageFileHelper.h"
#include "tests/support/AwaitTask.h"

#include <Magick++.h>

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace mervane;
using namespace mervane::core;
using mervane::test::ImageFixtures;

namespace {

// Drives ImageMagick into keeping pixels on disk and checks where those files go, how much room a
// job is reckoned to need, and how a job without room is turned down. The tests steer this through
// process-wide settings: the library's memory limit decides what overflows, and a replaced
// free-space figure decides whether the overflow fits. The fixture puts those settings back after
// each test. Refusals are then observed from outside, through the image loader and the save
// helper, whose reason must equal the shortage message. The listing of cache files by name pattern
// shows whether any pixels reached the disk.
QStringList pixelFiles(const QString& folder)
{
    return QDir(folder).entryList({ QStringLiteral("magick-*") }, QDir::Files | QDir::Hidden);
}

class MagickTemporaryFolderTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { configureImageMagickLimits(); }
    // The limit belongs to the library, not to this object, and the tests lower it, so the value
    // found here is kept for TearDown.
    void SetUp() override { memoryLimit = Magick::ResourceLimits::memory(); }
    // GoogleTest runs this even after a failed ASSERT, so a small limit, a made-up free space or a
    // loaded language cannot leak into the tests that follow.
    void TearDown() override
    {
        MagickTemporaryFolder::setAvailableBytesForTests({});
        Magick::ResourceLimits::memory(memoryLimit);
        TranslationManager::setLanguagesDirectory(QString());
        TranslationManager::InstallEmptyTranslation();
    }
    // Returns void because ASSERT_TRUE needs it; a failed load ends only this helper, and the
    // calling test goes on.
    void loadLanguage(const char* language)
    {
        TranslationManager::setLanguagesDirectory(
            QDir::cleanPath(QStringLiteral(MERVANE_TEST_DATA_DIR "/../../data/Config/Languages")));
        ASSERT_TRUE(test::awaitTask(TranslationManager::LoadLanguage(QString::fromLatin1(language))));
    }

    MagickCore::MagickSizeType memoryLimit = 0;
    test::TempFolder folder;
    // Must stay below folder: members are initialised in the order of declaration, and this one is
    // built from it.
    ImageFixtures fixtures { folder };
};

TEST_F(MagickTemporaryFolderTest, pixelsBeyondTheMemoryLimitGoToTheProgramsMarkedFolder)
{
    const QString own = MagickTemporaryFolder::path();
    const QFileInfo info(own);
    EXPECT_EQ(info.absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
    EXPECT_TRUE(TemporaryFolders::isOurName(info.fileName())) << own.toStdString();
    EXPECT_TRUE(TemporaryFolders::isMarked(own, info.ownerId()));
    // The system's temporary folder is shared, and other programs may keep magick files there, so
    // the test compares with this list instead of expecting none.
    const QStringList before = pixelFiles(QDir::tempPath());
    // A picture of 8 MB with a memory limit of 1 MiB: its pixels are kept in a file.
    Magick::ResourceLimits::memory(1 << 20);
    {
        // 1024 x 1024 pixels at 8 bytes are 8,388,608 bytes against a limit of 1,048,576. The
        // enclosing block ends the picture's life before the last check, which expects its file to
        // be gone.
        Magick::Image picture(Magick::Geometry(1024, 1024), Magick::Color("red"));
        EXPECT_EQ(picture.pixelColor(512, 512), Magick::Color("red"));
        EXPECT_EQ(pixelFiles(own).size(), 1);
        EXPECT_EQ(pixelFiles(QDir::tempPath()), before) << "nothing in the temporary folder itself";
    }
    EXPECT_TRUE(pixelFiles(own).isEmpty()) << "the file goes with its picture";
}

TEST_F(MagickTemporaryFolderTest, theRoomNeededIsWhatDoesNotFitTheMemoryLeftAtTheLargestStep)
{
    struct Row
    {
        const char* name;
        // Each inner list holds the sizes that are needed together in one step, in the order they
        // are placed.
        MagickTemporaryFolder::Steps steps;
        std::uint64_t memoryLeft;
        std::uint64_t needed;
    };
    // Within a step a size stays in memory if it fits what is left, otherwise it counts as disk.
    // With 100 left, 90 stays, 20 goes out and 10 still fits, which gives 20. Steps are not added
    // up: { 120 } and { 60, 60, 60 } each put out 120, and the answer is 120, not 240.
    const Row rows[] = {
        { "nothing", {}, 100, 0 },
        { "all in memory", { { 60 }, { 30, 40 } }, 100, 0 },
        { "the copy of a step goes out", { { 60 }, { 60, 60 } }, 100, 60 },
        { "a picture larger than the memory", { { 150 } }, 100, 150 },
        { "what fits after the first stays in", { { 90, 20, 10 } }, 100, 20 },
        { "the largest step counts", { { 120 }, { 60, 60, 60 } }, 100, 120 },
        { "no memory left", { { 1 } }, 0, 1 },
    };
    for (const Row& row : rows)
        EXPECT_EQ(MagickTemporaryFolder::bytesNeeded(row.steps, row.memoryLeft), row.needed) << row.name;
}

TEST_F(MagickTemporaryFolderTest, workWithoutRoomIsRefusedBeforeTheLibraryStarts)
{
    loadLanguage("en");
    // A PSD (decoded by the imaging library) and a JPEG to save as GIF, of 1.2 megapixels: 9.6 MB of
    // the library's pixels each, 12 MB for the GIF writer's copy, and 8 MiB free on the disk.
    const QString psd
        = fixtures.magickFile(QStringLiteral("layers.psd"), ImageFixtures::markedImage(1200, 1000), "PSD");
    const QString jpeg = fixtures.qtFile(QStringLiteral("photo.jpg"), ImageFixtures::markedImage(1200, 1000), "jpeg");
    // 8 << 20 is 8,388,608 bytes, less than the picture's 9,600,000 (1200 x 1000 x 8) and less
    // than the writer's 12 MB, so either of them going to disk is one too many.
    MagickTemporaryFolder::setAvailableBytesForTests([] { return std::uint64_t(8) << 20; });

    // 4 MiB of memory for the decode: the picture would go to the disk.
    Magick::ResourceLimits::memory(4 << 20);
    const ImageModelPtr shown = GetImageModel::getImageModel(QFileInfo(psd));
    EXPECT_EQ(shown->Type, ImageType::Invalid);
    EXPECT_EQ(shown->FailureReason, MagickTemporaryFolder::shortageMessage());
    EXPECT_TRUE(shown->FailureReason.contains(QDir::toNativeSeparators(QDir::tempPath())))
        << shown->FailureReason.toStdString();
    EXPECT_TRUE(shown->FailureReason.contains(QStringLiteral("8 MB"))) << shown->FailureReason.toStdString();

    // 20 MiB for the save: the picture stays in memory, the GIF writer's copy would not.
    Magick::ResourceLimits::memory(20 << 20);
    // 20 MiB are 20,971,520 bytes; the picture leaves 11,371,520 of them, just short of the
    // 12,000,000 for the copy. The refusal therefore depends on counting the writer's copy as well
    // as the picture.
    SaveImageRequest request;
    request.SourcePath = jpeg;
    request.DestinationPath = folder.filePath(QStringLiteral("photo.gif"));
    request.Extension = QStringLiteral(".gif");
    const SaveImageResult refused = SaveImageFileHelper::SaveImageChecked(request);
    EXPECT_FALSE(refused.Saved);
    EXPECT_EQ(refused.Refusal, MagickTemporaryFolder::shortageMessage()) << refused.Refusal.toStdString();
    // A refusal must come before any output: neither a started destination nor a pixel file may
    // remain.
    EXPECT_FALSE(QFileInfo::exists(*request.DestinationPath));
    EXPECT_TRUE(pixelFiles(MagickTemporaryFolder::path()).isEmpty());

    // With room the same work goes ahead.
    MagickTemporaryFolder::setAvailableBytesForTests([] { return std::uint64_t(1) << 32; });
    // The memory limit is still 20 MiB and the request is unchanged, so the free space, now 4 GiB,
    // is the only difference from the refused save.
    EXPECT_TRUE(SaveImageFileHelper::SaveImageChecked(request).Saved);
    // Back to the limit of the refused decode, so that the picture again exceeds the memory and
    // has to use the disk.
    Magick::ResourceLimits::memory(4 << 20);
    EXPECT_EQ(GetImageModel::getImageModel(QFileInfo(psd))->Type, ImageType::Bitmap);
    EXPECT_TRUE(pixelFiles(MagickTemporaryFolder::path()).isEmpty());

    // The message in Chinese.
    loadLanguage("zh-CN");
    MagickTemporaryFolder::setAvailableBytesForTests([] { return std::uint64_t(8) << 20; });
    // Asked for directly, with no refused job before it: the text follows the language and the
    // free space of the moment.
    const QString chinese = MagickTemporaryFolder::shortageMessage();
    EXPECT_TRUE(chinese.contains(QStringLiteral("临时文件夹")) && chinese.contains(QStringLiteral("8 MB")))
        << chinese.toStdString();
}

TEST_F(MagickTemporaryFolderTest, aFullDiskReportedByTheLibraryIsAShortage)
{
    struct Row
    {
        const char* what;
        bool shortage;
    };
    // The second text says nothing of a full disk, yet counts because the pixel cache could not be
    // extended. The third is an ordinary decoding error and must not be reported as missing room.
    const Row rows[] = {
        { "t: unable to write pixel cache `/tmp/m': No space left on device @ error/cache.c/WritePixelCachePixels",
            true },
        { "t: unable to extend cache `': No such file or directory @ error/cache.c/OpenPixelCache/4272", true },
        { "t: improper image header `' @ error/png.c/ReadPNGImage", false },
    };
    for (const Row& row : rows) {
        EXPECT_EQ(MagickTemporaryFolder::isShortage(std::runtime_error(row.what)), row.shortage) << row.what;
        // An error can be noted where it is caught and asked for later. Taking it also clears it,
        // so one shortage is not blamed on the next job, and an error of another kind leaves
        // nothing to take.
        MagickTemporaryFolder::note(std::runtime_error(row.what));
        EXPECT_EQ(MagickTemporaryFolder::takeShortage(), row.shortage) << row.what;
        EXPECT_FALSE(MagickTemporaryFolder::takeShortage()) << "taken once";
    }
    EXPECT_TRUE(MagickTemporaryFolder::isShortage(MagickTemporaryFolder::Shortage()));
}

} // namespace
