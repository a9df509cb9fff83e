// The settings window's view model: each setting read when it is made, written back as it changes
// (saved only for the two delete confirmations), the rounded display values, and nothing written
// after it was disposed.
#include "ui/ViewModels/SettingsViewModel.h"
#include "tests/support/AwaitTask.h"
#include "tests/ui/ToolWindows/SettingsTestSupport.h"
#include "tests/ui/ViewModels/ViewModelFixture.h"
#include "ui/ViewModels/InterfaceState/SettingsUpdater.h"

#include <functional>

namespace mervane::test {
namespace {

using ui::SettingsViewModel;

struct BoolSetting
{
    const char* property;
    std::function<bool&()> setting;
    bool writtenBack;
};

const std::vector<BoolSetting>& boolSettings()
{
    static const std::vector<BoolSetting> table = {
        { "IsShowingRecycleDialog", []() -> bool& { return ui::settings::ui().ShowRecycleConfirmation; }, true },
        { "IsShowingPermanentDeletionDialog",
            []() -> bool& { return ui::settings::ui().ShowPermanentDeletionConfirmation; }, true },
        { "IsBottomGalleryShownInHiddenUI",
            []() -> bool& { return ui::settings::gallery().ShowBottomGalleryInHiddenUI; }, false },
        { "IsOpeningInSameWindow", []() -> bool& { return ui::settings::ui().OpenInSameWindow; }, true },
        { "IsShowingConfirmationOnEsc", []() -> bool& { return ui::settings::ui().ShowConfirmationOnEsc; }, true },
        { "IsStayingCentered", []() -> bool& { return ui::settings::window().KeepCentered; }, true },
        { "IsUsingTouchpad", []() -> bool& { return ui::settings::zoom().IsUsingTouchPad; }, true },
        { "IsConstrainingBackgroundColor",
            []() -> bool& { return ui::settings::ui().IsConstrainBackgroundColorEnabled; }, false },
        { "IsAvoidingZoomingOut", []() -> bool& { return ui::settings::zoom().AvoidZoomingOut; }, true },
        { "IsResettingZoomOnImageChange", []() -> bool& { return ui::settings::zoom().ResetZoomOnChange; }, true },
        { "IsZoomAnimated", []() -> bool& { return ui::settings::zoom().IsZoomAnimated; }, true },
        { "IsShowingZoomPercentagePopup", []() -> bool& { return ui::settings::zoom().IsShowingZoomPercentagePopup; },
            true },
        { "IsShowingZoomPreviewer", []() -> bool& { return ui::settings::zoom().IsShowingZoomPreviewer; }, true },
    };
    return table;
}

class SettingsViewModelTest : public ViewModelFixture
{
protected:
    void TearDown() override
    {
        settleSaves();
        ViewModelFixture::TearDown();
    }
};

TEST_F(SettingsViewModelTest, EverySwitchStartsFromItsSettingAndWritesItBackWhenTheViewModelCopies)
{
    for (const BoolSetting& row : boolSettings()) {
        SCOPED_TRACE(row.property);
        for (const bool stored : { false, true }) {
            row.setting() = stored;
            SettingsViewModel model;
            EXPECT_EQ(model.property(row.property).toBool(), stored);
            model.SubscriptionSettingsUpdate();
            model.setProperty(row.property, !stored);
            EXPECT_EQ(row.setting(), row.writtenBack ? !stored : stored);
        }
    }
}

TEST_F(SettingsViewModelTest, NumbersStartFromTheirSettingsAndAreStoredAsTheyChange)
{
    ui::settings::ui().NavSpeed = 0.125;
    ui::settings::zoom().ZoomSpeed = 0.025;
    ui::settings::ui().SlideShowTimer = 2.345;
    ui::settings::window().Margin = 40;
    ui::settings::ui().DoubleClickBehavior = 2;
    SettingsViewModel model;
    EXPECT_EQ(model.NavSpeed(), 0.125);
    EXPECT_EQ(model.WindowMargin(), 40);
    EXPECT_EQ(model.MouseDoubleClickBehaviorIndex(), 2);
    EXPECT_EQ(model.GetNavSpeed(), 0);

    model.SubscriptionSettingsUpdate();
    // The first values: the display values appear, the slideshow interval is stored rounded.
    EXPECT_EQ(model.GetNavSpeed(), 0.12);
    EXPECT_EQ(ui::settings::ui().NavSpeed, 0.125);
    EXPECT_EQ(model.GetZoomSpeed(), 0.02);
    EXPECT_EQ(ui::settings::ui().SlideShowTimer, 2.35);
    EXPECT_EQ(model.GetSlideshowSpeed(), 2.35);

    model.setNavSpeed(0.3);
    model.setZoomSpeed(1.15);
    model.setSlideshowSpeed(7);
    model.setWindowMargin(0);
    model.setMouseDoubleClickBehaviorIndex(0);
    EXPECT_EQ(ui::settings::ui().NavSpeed, 0.3);
    EXPECT_EQ(model.GetNavSpeed(), 0.3);
    EXPECT_EQ(ui::settings::zoom().ZoomSpeed, 1.15);
    EXPECT_EQ(ui::settings::ui().SlideShowTimer, 7);
    EXPECT_EQ(model.GetSlideshowSpeed(), 7);
    EXPECT_EQ(ui::settings::window().Margin, 0);
    EXPECT_EQ(ui::settings::ui().DoubleClickBehavior, 0);
}

TEST_F(SettingsViewModelTest, RoundsToTwoDecimalsWithHalvesToEven)
{
    const std::vector<std::pair<double, double>> cases = { { 0.125, 0.12 }, { 0.135, 0.14 }, { 0.15, 0.15 },
        { 1.005, 1 }, { 2.345, 2.35 }, { 0.025, 0.02 }, { -0.125, -0.12 }, { 1e16, 1e16 }, { 7, 7 } };
    for (const auto& [value, rounded] : cases)
        EXPECT_EQ(SettingsViewModel::roundToTwoDecimals(value), rounded) << value;
}

TEST_F(SettingsViewModelTest, OnlyTheDeleteConfirmationsSaveTheFile)
{
    ui::settings::ui().ShowRecycleConfirmation = false;
    SettingsViewModel model;
    model.SubscriptionSettingsUpdate();
    settleSaves();
    // The first delivery of the two confirmations saves.
    EXPECT_TRUE(savedContains("\"ShowRecycleConfirmation\": false"));
    forgetSavedSettings();

    model.setZoomSpeed(0.9);
    model.setIsZoomAnimated(!model.IsZoomAnimated());
    settleSaves();
    EXPECT_TRUE(savedSettings().isEmpty());

    model.setIsShowingRecycleDialog(true);
    settleSaves();
    EXPECT_TRUE(savedContains("\"ShowRecycleConfirmation\": true"));
    // The save carries the record as it is, with the unsaved change made before it.
    EXPECT_TRUE(savedContains("\"ZoomSpeed\": 0.9"));
}

TEST_F(SettingsViewModelTest, NothingIsWrittenBeforeTheCopyingStartsOrAfterDisposal)
{
    SettingsViewModel model;
    model.setNavSpeed(0.7);
    EXPECT_EQ(ui::settings::ui().NavSpeed, 0.3);
    model.SubscriptionSettingsUpdate();
    EXPECT_EQ(ui::settings::ui().NavSpeed, 0.7);
    model.Dispose();
    model.setNavSpeed(0.5);
    model.setIsStayingCentered(true);
    EXPECT_EQ(ui::settings::ui().NavSpeed, 0.7);
    EXPECT_FALSE(ui::settings::window().KeepCentered);
}

TEST_F(SettingsViewModelTest, DoubleClickTextsKeepTheLanguageOfTheirMoment)
{
    SettingsViewModel model;
    // Without a language file each text is its key.
    EXPECT_EQ(model.MouseDoubleClickBehaviors(), QStringList({ "None", "ResetZoom", "ToggleFullscreen" }));
}

TEST_F(SettingsViewModelTest, HistoryCommandsRunTheirStepOnlyWhileEnabledAndNotAfterDisposal)
{
    SettingsViewModel model;
    int back = 0;
    int forward = 0;
    model.GoBackCommand()->execute();
    model.InitializeNavigation([&] { ++back; }, [&] { ++forward; });
    model.GoBackCommand()->execute();
    model.GoForwardCommand()->execute();
    EXPECT_EQ(back + forward, 0);
    model.setIsBackEnabled(true);
    model.GoBackCommand()->execute();
    model.GoForwardCommand()->execute();
    EXPECT_EQ(back, 1);
    EXPECT_EQ(forward, 0);
    model.Dispose();
    model.GoBackCommand()->execute();
    EXPECT_EQ(back, 1);
}

TEST_F(SettingsViewModelTest, TouchpadAndBackgroundTogglesKeepTheOpenWindowsMirrorsInStep)
{
    auto* model = new SettingsViewModel(vm.get());
    vm->setSettingsViewModel(model);
    awaitTask(ui::SettingsUpdater::ToggleUsingTouchpad(vm.get()));
    EXPECT_TRUE(model->IsUsingTouchpad());
    awaitTask(ui::SettingsUpdater::ToggleConstrainBackgroundColor(vm.get()));
    EXPECT_EQ(model->IsConstrainingBackgroundColor(), ui::settings::ui().IsConstrainBackgroundColorEnabled);
    EXPECT_TRUE(model->IsConstrainingBackgroundColor());
}

} // namespace
} // namespace mervane::test
