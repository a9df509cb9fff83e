// An adjusted preview on show in the navigated folder: the navigation's full picture (what copy,
// print, convert and the wallpaper take) is the file adjusted at full size, through the effects
// service the view model was handed; the preview itself stays on show when the view asks for the
// full picture; and the next picture of the folder is plain again.
#include "tests/ui/Navigation/NavigationFixture.h"

#include "core/Effects/EffectedImageWriter.h"
#include "core/Effects/ImageEffectConfig.h"
#include "core/Localization/TranslationManager.h"
#include "tests/support/FrameDifference.h"
#include "ui/Effects/AdjustedPictureService.h"
#include "ui/Navigation/UpdateImage.h"

using namespace mervane;
using test::awaitTask;

namespace {

class AdjustedPictureNavigationTest : public test::NavigationFixture
{
protected:
    void SetUp() override
    {
        NavigationFixture::SetUp();
        core::TranslationManager::InstallEmptyTranslation();
        ui::NavigationEnvironment::current().decode = &ui::NavigationEnvironment::defaultDecode;
        vm->setAdjustedPictureService(&effects);
        for (const auto& [name, colour] :
            { std::pair { "a.png", qRgb(200, 40, 40) }, { "b.png", qRgb(40, 40, 200) } }) {
            QImage picture(90, 60, QImage::Format_RGB32);
            for (int y = 0; y < picture.height(); ++y) {
                for (int x = 0; x < picture.width(); ++x)
                    picture.setPixel(x, y, x < 45 ? colour : qRgb(x * 2, y * 3, 90));
            }
            const QString path = folder.filePath(QString::fromLatin1(name));
            EXPECT_TRUE(picture.save(path));
            paths.append(path);
        }
        adjustments.Temperature = 60;
        adjustments.Contrast = 30;
    }
    void TearDown() override
    {
        vm->setAdjustedPictureService(nullptr);
        NavigationFixture::TearDown();
    }

    // What the effects view leaves on show while it previews: the adjusted display copy (smaller than
    // the file) and its values.
    void previewAdjusted()
    {
        const QImage preview = core::EffectedImageWriter::render(paths[0], adjustments).scaled(45, 30);
        vm->Orvixer()->setImageSource(preview);
        vm->Orvixer()->setEffectConfig(QVariant::fromValue(adjustments));
    }

    ui::AdjustedPictureService effects;
    QStringList paths;
    core::ImageEffectConfig adjustments;
};

TEST_F(AdjustedPictureNavigationTest, TheFullPictureOfAnAdjustedPreviewIsTheFileAdjusted)
{
    open(paths[0]);
    ASSERT_EQ(shown(), QStringLiteral("a.png"));
    const QImage plain = awaitTask(ui::UpdateImage::FullPictureAsync(vm.get()));
    EXPECT_EQ(test::frameDifference(plain, QImage(paths[0])), "same") << "without adjustments: the file";

    previewAdjusted();
    const QImage adjusted = awaitTask(ui::UpdateImage::FullPictureAsync(vm.get()));
    ASSERT_EQ(adjusted.size(), QSize(90, 60));
    EXPECT_EQ(test::frameDifference(adjusted, core::EffectedImageWriter::render(paths[0], adjustments)), "same");
    EXPECT_NE(test::frameDifference(adjusted, QImage(paths[0])), "same");
}

TEST_F(AdjustedPictureNavigationTest, TheAdjustedPreviewStaysOnShowAndTheNextPictureIsPlain)
{
    open(paths[0]);
    previewAdjusted();
    const qint64 preview = vm->Orvixer()->ImageSource().value<QImage>().cacheKey();
    awaitTask(ui::UpdateImage::ShowFullPictureAsync(vm.get()));
    EXPECT_EQ(vm->Orvixer()->ImageSource().value<QImage>().cacheKey(), preview);

    awaitTask(ui::NavigationManager::Navigate(true, vm.get()));
    ASSERT_EQ(shown(), QStringLiteral("b.png"));
    EXPECT_FALSE(effects.IsAdjusted(vm.get()));
    const QImage next = awaitTask(ui::UpdateImage::FullPictureAsync(vm.get()));
    EXPECT_EQ(test::frameDifference(next, QImage(paths[1])), "same");
}

} // namespace
