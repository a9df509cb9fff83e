// The adjusted picture at full size while an adjusted preview is on show: what counts as adjusted,
// the main Save writing the file adjusted and upright, and bad input (a file gone, a target that is
// a folder) leaving everything as it was with a message.
#include "core/Effects/EffectedImageWriter.h"
#include "core/Localization/TranslationManager.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/FrameDifference.h"
#include "tests/support/TestFolders.h"
#include "ui/Effects/EffectsRendering.h"
#include "ui/FileOperations/FileSaverHelper.h"
#include "ui/Navigation/UpdateImage.h"
#include "ui/ViewModels/MainViewModel.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace effects_rendering_test {

using namespace mervane;

class EffectsRenderingTest : public testing::Test
{
public:
    void SetUp() override
    {
        core::TranslationManager::InstallEmptyTranslation();
        full = QImage(120, 80, QImage::Format_RGB32);
        for (int y = 0; y < 80; ++y) {
            for (int x = 0; x < 120; ++x)
                full.setPixel(x, y, qRgb(x * 2, y * 3, 90));
        }
        path = folder.filePath(QStringLiteral("picture.png"));
        ASSERT_TRUE(full.save(path));
        vm.Orvixer()->setFileInfo(QFileInfo(path));
        vm.Orvixer()->setPixelWidth(120);
        vm.Orvixer()->setPixelHeight(80);
        // The display copy on show, adjusted.
        vm.Orvixer()->setImageSource(full.scaled(60, 40));
        adjustments.Temperature = 50;
        adjustments.Contrast = 20;
        vm.Orvixer()->setEffectConfig(QVariant::fromValue(adjustments));
    }

    test::TempFolder folder;
    ui::MainViewModel vm { nullptr, nullptr };
    QImage full;
    QString path;
    core::ImageEffectConfig adjustments;
};

TEST_F(EffectsRenderingTest, OnlyAnAdjustedPreviewOfAFileCounts)
{
    EXPECT_EQ(ui::EffectsRendering::adjustmentsOf(&vm), adjustments);
    vm.Orvixer()->setEffectConfig(QVariant::fromValue(core::ImageEffectConfig {}));
    EXPECT_FALSE(ui::EffectsRendering::adjustmentsOf(&vm));
    vm.Orvixer()->setEffectConfig(QStringLiteral("something else"));
    EXPECT_FALSE(ui::EffectsRendering::adjustmentsOf(&vm));
    vm.Orvixer()->setEffectConfig(QVariant::fromValue(adjustments));
    vm.Orvixer()->setFileInfo(QFileInfo());
    EXPECT_FALSE(ui::EffectsRendering::adjustmentsOf(&vm));
}

// Copy, the wallpaper and every other user of the full picture get the file adjusted at full size.
TEST_F(EffectsRenderingTest, TheFullPictureIsTheFileAdjustedAtFullSize)
{
    const QImage picture = test::awaitTask(ui::UpdateImage::FullPictureAsync(&vm));
    EXPECT_EQ(picture.size(), QSize(120, 80));
    EXPECT_EQ(test::frameDifference(picture, core::EffectedImageWriter::render(path, adjustments)), "same");
    EXPECT_FALSE(vm.MainWindow()->IsLoadingIndicatorShown());
}

TEST_F(EffectsRenderingTest, AFullPictureForValuesNoLongerOnShowIsDropped)
{
    auto task = ui::EffectsRendering::FullPictureAsync(&vm);
    core::ImageEffectConfig other = adjustments;
    other.Temperature = -50;
    vm.Orvixer()->setEffectConfig(QVariant::fromValue(other));
    EXPECT_TRUE(test::awaitTask(std::move(task)).isNull());
}

// The main Save and Save as write the adjusted picture of the file at full size, turned as the view.
TEST_F(EffectsRenderingTest, TheMainSaveWritesTheAdjustedFileAtFullSize)
{
    const QString target = folder.filePath(QStringLiteral("saved.png"));
    vm.Orvixer()->setRotationAngle(90);
    ASSERT_TRUE(test::awaitTask(ui::FileSaverHelper::SaveFileAsync(path, target, &vm)));
    const QImage written(target);
    EXPECT_EQ(written.size(), QSize(80, 120));
    const QImage expected = core::EffectedImageWriter::render(path, adjustments).transformed(QTransform().rotate(90));
    EXPECT_EQ(test::frameDifference(written, expected), "same");
    EXPECT_EQ(test::frameDifference(QImage(path), full), "same");
}

TEST_F(EffectsRenderingTest, AFileGoneOrATargetThatIsAFolderSavesNothing)
{
    // The file goes while the preview is on show: nothing is written, the failure is told.
    const QString target = folder.filePath(QStringLiteral("out.png"));
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_FALSE(test::awaitTask(ui::EffectsRendering::SaveAsync(path, target, &vm)));
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_TRUE(test::awaitTask(ui::EffectsRendering::FullPictureAsync(&vm)).isNull());
    EXPECT_FALSE(vm.MainWindow()->IsLoadingIndicatorShown());

    ASSERT_TRUE(full.save(path));
    const QString taken = folder.makeDir(QStringLiteral("taken.png"));
    EXPECT_FALSE(test::awaitTask(ui::EffectsRendering::SaveAsync(path, taken, &vm)));
    EXPECT_TRUE(QFileInfo(taken).isDir());
    // Nothing half-written is left beside it.
    const QStringList left = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(left, QStringList { QStringLiteral("picture.png") });
}

} // namespace effects_rendering_test
