// The effects view's logic with a fake engine and clock: the wait for quiet, one run at a time, runs
// whose picture is no longer on show, removal, the presets and resets, and what a run publishes.
#include "ui/Effects/EffectsViewController.h"
#include "core/Effects/EffectControls.h"
#include "core/Effects/EffectPresets.h"
#include "tests/ui/Effects/EffectsFakes.h"
#include "ui/Effects/EffectsPreviewPipeline.h"
#include "ui/ImageViewing/DisplayCopies.h"
#include "ui/ViewModels/MainViewModel.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QSignalSpy>

#include <chrono>
#include <memory>

namespace effects_controller_test {

using namespace mervane;
using namespace std::chrono_literals;
using C = core::EffectControl;

// The controller takes a control as a plain int, which is also why a test can hand it numbers
// outside the enum, such as the -1 and 999 in ValuesAreHeldWithinTheirRanges.
int idx(C control)
{
    return int(control);
}

// Each call makes new image data with a cache key of its own, while copies of one QImage share
// their key. The tests compare keys, so they tell one image object from another even where size or
// colour are equal.
QImage picture(QRgb colour, QSize size = QSize(40, 30))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The members are public because the case table of one test reaches them through a fixture
// reference from plain lambdas. The view model and the clock are declared before the controller
// and so outlive it.
class EffectsViewControllerTest : public testing::Test
{
public:
    void SetUp() override
    {
        // The picture is put on show before the controller exists, so setVm meets a view model
        // that already has a file and a bitmap.
        show(QStringLiteral("/pictures/a.jpg"), original);
        makeController();
    }
    void TearDown() override
    {
        // The controller goes while the view model, clock and engine it was given are still alive.
        // The display copies are reached through static functions, so what one test leaves there
        // would otherwise carry over into the next.
        controller.reset();
        ui::DisplayCopies::clear();
    }

    // A test may call this again. The run list then starts empty with a new engine, and the
    // earlier controller is destroyed when the pointer is reassigned, after its successor has been
    // constructed. The view model and clock stay the same, so whatever the next controller finds
    // on show comes from them.
    void makeController()
    {
        engine = std::make_shared<test::FakeEffectsEngine>();
        controller = std::make_unique<ui::EffectsViewController>(engine, clock.makeTimer());
        controller->setVm(&vm);
    }

    // A new picture on show, as the image loading puts it there.
    void show(const QString& path, const QImage& image)
    {
        // The image source is set after the path and pixel sizes, so whoever reacts to the new
        // image already reads the right file data. The invalid QVariant at the end means that no
        // adjustments are on show.
        vm.Orvixer()->setFileInfo(QFileInfo(path));
        vm.Orvixer()->setPixelWidth(image.width());
        vm.Orvixer()->setPixelHeight(image.height());
        vm.Orvixer()->setImageSource(image);
        vm.Orvixer()->setEffectConfig(QVariant());
    }

    // Yields a null image when the source holds something other than a QImage, such as the SVG
    // text in the last test. Otherwise the copy keeps the cache key of the image on show.
    QImage shown() const { return vm.Orvixer()->ImageSource().value<QImage>(); }
    bool indicator() const { return vm.MainWindow()->IsLoadingIndicatorShown(); }

    ui::MainViewModel vm { nullptr, nullptr };
    test::FakeEffectsClock clock;
    std::shared_ptr<test::FakeEffectsEngine> engine;
    std::unique_ptr<ui::EffectsViewController> controller;
    // Created once for each fixture, so its cache key identifies the unadjusted picture through
    // the whole test.
    const QImage original = picture(qRgb(10, 100, 200));
};

// The changes come 10 ms apart, well inside the 60 ms wait, so each one starts the wait again. The
// loop ends 10 ms after the last change: 49 ms more makes 59 and still no run, and one more makes
// 60.
TEST_F(EffectsViewControllerTest, ABurstOfChangesGivesOneRunAfterSixtyQuietMilliseconds)
{
    for (int i = 1; i <= 100; ++i) {
        controller->setValue(idx(C::Contrast), i * 0.5);
        clock.advance(10ms);
    }
    EXPECT_TRUE(engine->runs.empty());
    clock.advance(49ms);
    EXPECT_TRUE(engine->runs.empty());
    clock.advance(1ms);
    ASSERT_EQ(engine->runs.size(), 1u);
    // The run carries the last value of the burst, 100 * 0.5 = 50, and none of the 99 before it.
    EXPECT_DOUBLE_EQ(engine->runs[0].config.Contrast, 50.0);
    EXPECT_TRUE(indicator());
}

// By the clock, the first run starts at 60 ms, the snapshot with 40 is due at 160 and the one with
// 60 at 220. The first run is still unfinished at both moments, so neither can start.
TEST_F(EffectsViewControllerTest, RunsGoOneAtATimeAndTheFirstIsPublishedBeforeTheNextStarts)
{
    controller->setValue(idx(C::Vibrance), 20);
    clock.advance(60ms);
    ASSERT_EQ(engine->runs.size(), 1u);
    clock.advance(40ms);
    controller->setValue(idx(C::Vibrance), 40);
    clock.advance(60ms);
    controller->setValue(idx(C::Vibrance), 60);
    // Far longer than the wait for quiet, which shows that a waiting snapshot is held back by the
    // unfinished run and not by time.
    clock.advance(2000ms);
    // The second and third snapshots wait; only the newest goes on.
    EXPECT_EQ(engine->runs.size(), 1u);
    QImage first = picture(qRgb(1, 2, 3));
    engine->finish(0, first);
    EXPECT_EQ(shown().cacheKey(), first.cacheKey());
    // Finishing the first run starts the second at once, without the clock moving. It has 60, so
    // the snapshot with 40 was replaced and is not run.
    ASSERT_EQ(engine->runs.size(), 2u);
    EXPECT_EQ(engine->runs[1].config.Vibrance, 60);
    // The indicator stays on from one run to the next and goes off when no run is left.
    EXPECT_TRUE(indicator());
    engine->finish(1);
    EXPECT_FALSE(indicator());
    EXPECT_EQ(vm.Orvixer()->EffectConfig().value<core::ImageEffectConfig>().Vibrance, 60);
}

// A change while a run reads its values never reaches that run.
TEST_F(EffectsViewControllerTest, EachRunHasItsOwnCopyOfTheValues)
{
    controller->setValue(idx(C::Exposure), 0.5);
    clock.advance(60ms);
    ASSERT_EQ(engine->runs.size(), 1u);
    // The clock is not advanced after this change, so it is still waiting when the run ends. What
    // gets published is the run's own 0.5, although the control already stands at -1.
    controller->setValue(idx(C::Exposure), -1.0);
    EXPECT_DOUBLE_EQ(engine->runs[0].config.Exposure, 0.5);
    engine->finish(0);
    EXPECT_DOUBLE_EQ(vm.Orvixer()->EffectConfig().value<core::ImageEffectConfig>().Exposure, 0.5);
}

TEST_F(EffectsViewControllerTest, ARunWhosePictureIsNoLongerShownPublishesNothing)
{
    // Each case is something that happens between the start of a run and its end. The name goes
    // into the failure messages, because the cases share one loop body.
    struct Case
    {
        const char* name;
        std::function<void(EffectsViewControllerTest&)> meanwhile;
    };
    // The second case keeps the path and changes the image, so comparing file names alone would
    // not notice it. The last two leave the picture in place and end the run through the
    // controller.
    const Case cases[] = {
        { "another file",
            [](EffectsViewControllerTest& t) { t.show(QStringLiteral("/pictures/b.jpg"), picture(qRgb(9, 9, 9))); } },
        { "the same file shown anew",
            [](EffectsViewControllerTest& t) { t.show(QStringLiteral("/pictures/a.jpg"), picture(qRgb(8, 8, 8))); } },
        { "effects cleared", [](EffectsViewControllerTest& t) { t.controller->removeEffects(); } },
        { "view gone", [](EffectsViewControllerTest& t) { t.controller->detach(); } },
    };
    for (const Case& c : cases) {
        // Every case begins with the original on show and a new engine, so runs[0] is the run of
        // that case.
        show(QStringLiteral("/pictures/a.jpg"), original);
        makeController();
        controller->setValue(idx(C::Saturation), 30);
        clock.advance(60ms);
        ASSERT_EQ(engine->runs.size(), 1u) << c.name;
        c.meanwhile(*this);
        // The key is read after the event, since two of the cases put another picture on show
        // themselves. From here on the late result must change nothing.
        const qint64 before = shown().cacheKey();
        engine->finish(0);
        EXPECT_EQ(shown().cacheKey(), before) << c.name;
        EXPECT_FALSE(vm.Orvixer()->EffectConfig().isValid()) << c.name;
        EXPECT_FALSE(indicator()) << c.name;
        // The run was also asked to stop. The call to finish above plays an engine that delivers
        // its result all the same.
        EXPECT_TRUE(engine->runs[0].stop.stop_requested()) << c.name;
    }
}

TEST_F(EffectsViewControllerTest, AFailedRunSaysSoTurnsTheIndicatorOffAndTheNextRunWorks)
{
    QSignalSpy failed(controller->pipeline(), &ui::EffectsPreviewPipeline::runFailed);
    controller->setValue(idx(C::Blur), 3);
    clock.advance(60ms);
    // The text of the exception arrives as the first argument of runFailed, which is how the
    // reason reaches a listener.
    engine->fail(0, std::make_exception_ptr(std::runtime_error("Out of memory.")));
    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(failed.at(0).at(0).toString(), QStringLiteral("Out of memory."));
    EXPECT_FALSE(indicator());
    EXPECT_EQ(shown().cacheKey(), original.cacheKey());

    controller->setValue(idx(C::Blur), 4);
    clock.advance(60ms);
    // The failed run keeps its place at index 0 in the engine's list, so the new one is number 1.
    engine->finish(1);
    EXPECT_NE(shown().cacheKey(), original.cacheKey());
}

TEST_F(EffectsViewControllerTest, ClearEffectsReturnsToThePictureAsItWasAndASecondClearDoesNothing)
{
    controller->setValue(idx(C::Hue), 90);
    clock.advance(60ms);
    engine->finish(0);
    ASSERT_TRUE(controller->IsAdjusted());
    ASSERT_TRUE(controller->IsResetShown());

    // The spy is made after the run has published, so it counts what the removals publish: one for
    // the first and none for the second.
    QSignalSpy published(controller->pipeline(), &ui::EffectsPreviewPipeline::published);
    controller->removeEffects();
    EXPECT_EQ(shown().cacheKey(), original.cacheKey());
    EXPECT_FALSE(vm.Orvixer()->EffectConfig().isValid());
    // Neutral is not zero for every control, Gamma for instance rests at 1, so the values are
    // compared with the table and not with zeros.
    const core::EffectControls::Values neutral = core::EffectControls::neutral();
    EXPECT_EQ(controller->Values(), QList<double>(neutral.begin(), neutral.end()));
    EXPECT_FALSE(controller->IsResetShown());
    EXPECT_FALSE(controller->IsAdjusted());
    controller->removeEffects();
    EXPECT_EQ(published.count(), 1);
    // The removal puts the original back without an engine run, so even well after the 60 ms the
    // count stays at one.
    clock.advance(200ms);
    EXPECT_EQ(engine->runs.size(), 1u);
    // A change right after the removal asks for a preview as usual.
    controller->setValue(idx(C::Hue), 10);
    clock.advance(60ms);
    EXPECT_EQ(engine->runs.size(), 2u);
}

// A slider moved and reset by its row leaves nothing adjusted on show, but Clear effects still
// ends with Cancel shown, whether the run of the move had ended before the reset or not.
TEST_F(EffectsViewControllerTest, ClearEffectsAfterARowResetEndsWithCancelShown)
{
    // The second round does not call show() again. It relies on the first one having left the
    // original on show with no adjustments.
    for (const bool runEnded : { true, false }) {
        SCOPED_TRACE(runEnded ? "the run had ended" : "the run was still working");
        makeController();
        controller->setValue(idx(C::Hue), 40);
        clock.advance(60ms);
        ASSERT_EQ(engine->runs.size(), 1u);
        if (runEnded)
            engine->finish(0);
        // With the run ended, this reset brings the original back after the wait. With the run
        // still working, the neutral snapshot has to queue behind it, and the removal below must
        // deal with both.
        controller->resetControl(idx(C::Hue));
        clock.advance(60ms);
        ASSERT_TRUE(controller->IsResetShown());
        controller->removeEffects();
        EXPECT_FALSE(controller->IsResetShown());
        EXPECT_TRUE(controller->snapshot().isNeutral());
        // The late end of the run comes after the removal and must not bring its picture back.
        if (!runEnded)
            engine->finish(0);
        clock.advance(200ms);
        EXPECT_EQ(shown().cacheKey(), original.cacheKey());
        EXPECT_FALSE(controller->IsAdjusted());
        EXPECT_FALSE(indicator());
        EXPECT_EQ(engine->runs.size(), 1u);
    }
}

TEST_F(EffectsViewControllerTest, ANewFileReturnsTheControlsToNeutralWithoutARun)
{
    // Both changes are still inside their wait when the other file arrives. That wait has to be
    // dropped, or a run would start for the new picture with values meant for the old one.
    controller->setValue(idx(C::Tint), 40);
    controller->setValue(idx(C::OldMovie), 1);
    show(QStringLiteral("/pictures/b.jpg"), picture(qRgb(50, 50, 50)));
    EXPECT_TRUE(controller->snapshot().isNeutral());
    clock.advance(500ms);
    EXPECT_TRUE(engine->runs.empty());
    // The lower panel keeps its state.
    EXPECT_TRUE(controller->IsResetShown());
}

// Saved over its file, the adjusted picture is the file on show, read again: the controls start
// again from it, and the lower panel shows Cancel as after loading.
TEST_F(EffectsViewControllerTest, TheFileReadAgainAfterASaveShowsCancelAgain)
{
    controller->setValue(idx(C::Contrast), 30);
    clock.advance(60ms);
    engine->finish(0);
    ASSERT_TRUE(controller->IsResetShown());
    // The path is the one already on show, but the pixels are new and the effect configuration is
    // cleared. The same path is what sets this apart from a change of file, after which the lower
    // panel stays as it was.
    show(QStringLiteral("/pictures/a.jpg"), picture(qRgb(60, 60, 60)));
    EXPECT_TRUE(controller->snapshot().isNeutral());
    EXPECT_FALSE(controller->IsResetShown());
    clock.advance(500ms);
    EXPECT_EQ(engine->runs.size(), 1u);
    // A later change shows Clear effects again, and another file keeps it.
    controller->setValue(idx(C::Contrast), 10);
    EXPECT_TRUE(controller->IsResetShown());
    show(QStringLiteral("/pictures/b.jpg"), picture(qRgb(50, 50, 50)));
    EXPECT_TRUE(controller->IsResetShown());
}

TEST_F(EffectsViewControllerTest, NeutralValuesShowTheOriginalWithoutARun)
{
    controller->setValue(idx(C::Dehaze), 30);
    clock.advance(60ms);
    engine->finish(0);
    // Neutral values need no engine: once the wait is over the original itself returns, with the
    // cache key it had, and the run count stays at one.
    controller->resetAll();
    EXPECT_FALSE(controller->IsResetShown());
    clock.advance(60ms);
    EXPECT_EQ(engine->runs.size(), 1u);
    EXPECT_EQ(shown().cacheKey(), original.cacheKey());
    EXPECT_FALSE(vm.Orvixer()->EffectConfig().isValid());
}

TEST_F(EffectsViewControllerTest, PresetsSetTheirValuesAndAskForOneRun)
{
    controller->choosePreset(1); // VividPop
    EXPECT_EQ(controller->PresetIndex(), 1);
    EXPECT_TRUE(controller->IsResetShown());
    const core::EffectControls::Values vivid = core::EffectPresets::valuesOf(1);
    EXPECT_EQ(controller->Values(), QList<double>(vivid.begin(), vivid.end()));
    clock.advance(60ms);
    ASSERT_EQ(engine->runs.size(), 1u);
    EXPECT_EQ(engine->runs[0].config.Vibrance, 25);
    EXPECT_DOUBLE_EQ(engine->runs[0].config.Saturation, 10);
    engine->finish(0);

    // The same preset again changes nothing; the Apply button applies it again.
    controller->choosePreset(1);
    // Choosing the index that is already current is no change, so no wait was started and there is
    // nothing for the clock to release.
    clock.advance(60ms);
    EXPECT_EQ(engine->runs.size(), 1u);
    // Moves one value away from the preset, so that the run from applyPreset proves the preset's
    // values were set again: Vibrance goes from 25 to 0 and back to 25.
    controller->setValue(idx(C::Vibrance), 0);
    controller->applyPreset();
    clock.advance(60ms);
    EXPECT_EQ(engine->runs.size(), 2u);
    EXPECT_EQ(engine->runs[1].config.Vibrance, 25);
    engine->finish(1);

    controller->choosePreset(3); // HighContrastBW
    clock.advance(60ms);
    // Index 2 is the third run; the repeated choice of preset 1 added none.
    EXPECT_TRUE(engine->runs[2].config.BlackAndWhite);
    engine->finish(2);
    controller->choosePreset(0); // Normal
    EXPECT_TRUE(controller->snapshot().isNeutral());
}

TEST_F(EffectsViewControllerTest, ApplyClickedTwiceGivesTwoRunsOnlyWhenSixtyMillisecondsApart)
{
    controller->choosePreset(2);
    clock.advance(60ms);
    engine->finish(0);
    // Applying asks for a run even though the values already match the preset. This one starts at
    // 60 ms and is left unfinished, so the next click, 70 ms after it, ends up waiting and starts
    // when finish(1) is called.
    controller->applyPreset();
    clock.advance(70ms);
    controller->applyPreset();
    clock.advance(60ms);
    EXPECT_EQ(engine->runs.size(), 2u); // the second waits for the first
    engine->finish(1);
    EXPECT_EQ(engine->runs.size(), 3u);
    engine->finish(2);

    controller->applyPreset();
    clock.advance(30ms);
    controller->applyPreset();
    clock.advance(60ms);
    EXPECT_EQ(engine->runs.size(), 4u);
}

TEST_F(EffectsViewControllerTest, ResetsOfRowsAndTabs)
{
    // A row already at its neutral value asks for nothing.
    controller->resetControl(idx(C::Gamma));
    clock.advance(100ms);
    EXPECT_TRUE(engine->runs.empty());
    EXPECT_FALSE(controller->IsResetShown());

    controller->setValue(idx(C::Blur), 5);
    controller->setValue(idx(C::Posterize), 8);
    controller->setValue(idx(C::OldMovie), 1);
    controller->setValue(idx(C::Vignette), 20);
    controller->setValue(idx(C::Gamma), 2);
    // Of the four effects set above, this reset takes back Vignette and spares Blur, Posterize and
    // OldMovie. Gamma waits for resetLighting, and resetAll further down returns the spared ones
    // as well.
    controller->resetEffects();
    EXPECT_DOUBLE_EQ(controller->value(idx(C::Blur)), 5);
    EXPECT_DOUBLE_EQ(controller->value(idx(C::Posterize)), 8);
    EXPECT_DOUBLE_EQ(controller->value(idx(C::OldMovie)), 1);
    EXPECT_DOUBLE_EQ(controller->value(idx(C::Vignette)), 0);
    controller->resetLighting();
    EXPECT_DOUBLE_EQ(controller->value(idx(C::Gamma)), 1);
    clock.advance(60ms);
    // All these changes and resets happen without the clock moving, so they share one wait and
    // give one run.
    EXPECT_EQ(engine->runs.size(), 1u);
    engine->finish(0);
    controller->resetAll();
    EXPECT_DOUBLE_EQ(controller->value(idx(C::Blur)), 0);
    EXPECT_DOUBLE_EQ(controller->value(idx(C::OldMovie)), 0);

    // A tab reset asks for a run even when nothing moved.
    controller->resetColor();
    EXPECT_TRUE(controller->IsResetShown());
    // The clock has not moved since the reset, so the request can be seen still in its wait for
    // quiet.
    EXPECT_TRUE(controller->pipeline()->isWaiting());
}

TEST_F(EffectsViewControllerTest, ValuesAreHeldWithinTheirRanges)
{
    // A value beyond the range is moved to its end, here 500 to 180. OldMovie does not keep a
    // fraction either: 0.5 becomes 0.
    controller->setValue(idx(C::Hue), 500);
    EXPECT_DOUBLE_EQ(controller->value(idx(C::Hue)), 180);
    controller->setValue(idx(C::OldMovie), 0.5);
    EXPECT_DOUBLE_EQ(controller->value(idx(C::OldMovie)), 0);
    // Numbers that are no control are ignored when set and read back as 0, so a wrong index from
    // the markup does no harm to the other values.
    controller->setValue(-1, 3);
    controller->setValue(999, 3);
    EXPECT_DOUBLE_EQ(controller->value(999), 0);
}

// A picture larger than the screen is adjusted at the size of its display copy, never in full.
TEST_F(EffectsViewControllerTest, AFullPictureOnShowIsBroughtToThePreviewsSizeOnce)
{
    // The screen size behind the numbers below: a picture 1600 wide shown at 400 gives a pixel
    // scale of 400 / 1600 = 0.25.
    ui::DisplayCopies::setShownSize(QSizeF(400, 300));
    const QImage full = picture(qRgb(7, 7, 7), QSize(1600, 1200));
    show(QStringLiteral("/pictures/big.jpg"), full);
    controller->setValue(idx(C::Sharpen), 40);
    clock.advance(60ms);
    ASSERT_EQ(engine->runs.size(), 1u);
    EXPECT_EQ(engine->runs[0].shown.size(), QSize(1600, 1200));
    EXPECT_EQ(engine->runs[0].baseSize, QSize(400, 300));
    EXPECT_DOUBLE_EQ(engine->runs[0].pixelScale, 0.25);
    engine->finish(0);
    EXPECT_EQ(shown().size(), QSize(400, 300));
    controller->setValue(idx(C::Sharpen), 50);
    clock.advance(60ms);
    ASSERT_EQ(engine->runs.size(), 2u);
    // The second run is handed the 400 x 300 picture, so the reduction from 1600 x 1200 is not
    // repeated for each change.
    EXPECT_EQ(engine->runs[1].shown.size(), QSize(400, 300));
}

// The window closed with adjustments on show: they stay, and the next view goes on from them.
TEST_F(EffectsViewControllerTest, ANewViewGoesOnFromTheAdjustmentsAnEarlierOneLeft)
{
    controller->setValue(idx(C::Contrast), 25);
    clock.advance(60ms);
    engine->finish(0);
    const qint64 adjusted = shown().cacheKey();
    // No run is working at this point, so detaching leaves the published picture and its
    // configuration alone. In the "view gone" case above, detaching ends a run that has published
    // nothing yet.
    controller->detach();
    controller.reset();
    EXPECT_EQ(shown().cacheKey(), adjusted);
    EXPECT_TRUE(vm.Orvixer()->EffectConfig().isValid());
    EXPECT_FALSE(indicator());

    makeController();
    // The new controller shares no values with the one before it; the 25 comes from what was left
    // on show in the view model.
    EXPECT_DOUBLE_EQ(controller->value(idx(C::Contrast)), 25);
    EXPECT_TRUE(controller->IsResetShown());
    controller->removeEffects();
    // The unadjusted picture has to outlive the controller that replaced it, or a later view could
    // not return to it.
    EXPECT_EQ(shown().cacheKey(), original.cacheKey());
}

TEST_F(EffectsViewControllerTest, NothingRunsWithoutABitmapOnShow)
{
    // A string as source stands for a picture that is not a bitmap. The controls still accept
    // values, but there is nothing for a run to work on.
    vm.Orvixer()->setImageSource(QStringLiteral("<svg/>"));
    EXPECT_FALSE(controller->HasPicture());
    controller->setValue(idx(C::Hue), 40);
    clock.advance(60ms);
    EXPECT_TRUE(engine->runs.empty());
    EXPECT_FALSE(indicator());
    // The same controller notices the bitmap; it does not have to be made again.
    vm.Orvixer()->setImageSource(original);
    EXPECT_TRUE(controller->HasPicture());
}

} // namespace effects_controller_test
