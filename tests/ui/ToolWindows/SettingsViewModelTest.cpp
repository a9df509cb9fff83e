// The settings window's view model: each property is its setting (read and written there, notified
// with it, also when the setting changes elsewhere), saved only for the two delete confirmations, and
// the rounded display values.
#include "ui/ViewModels/SettingsViewModel.h"
#include "tests/support/AwaitTask.h"
#include "tests/ui/ToolWindows/SettingsTestSupport.h"
#include "tests/ui/ViewModels/ViewModelFixture.h"
#include "ui/ViewModels/InterfaceState/HideInterfaceLogic.h"
#include "ui/ViewModels/InterfaceState/SettingsUpdater.h"

#include <QMetaProperty>
#include <QSignalSpy>

#include <functional>

namespace mervane::test {
namespace {

using ui::SettingsViewModel;

// Pairs a view model property, by name, with the setting behind it. The function returns a
// reference, so a test can both read and overwrite the live setting.
struct BoolSetting
{
    const char* property;
    std::function<bool&()> setting;
};

// Built once, on the first call. Each name must match a declared property exactly, since the test
// looks it up through the meta-object, where an unknown name gives index -1.
const std::vector<BoolSetting>& boolSettings()
{
    static const std::vector<BoolSetting> table = {
        { "IsShowingRecycleDialog", []() -> bool& { return ui::settings::ui().ShowRecycleConfirmation; } },
        { "IsShowingPermanentDeletionDialog",
            []() -> bool& { return ui::settings::ui().ShowPermanentDeletionConfirmation; } },
        { "IsBottomGalleryShownInHiddenUI",
            []() -> bool& { return ui::settings::gallery().ShowBottomGalleryInHiddenUI; } },
        { "IsOpeningInSameWindow", []() -> bool& { return ui::settings::ui().OpenInSameWindow; } },
        { "IsShowingConfirmationOnEsc", []() -> bool& { return ui::settings::ui().ShowConfirmationOnEsc; } },
        { "IsStayingCentered", []() -> bool& { return ui::settings::window().KeepCentered; } },
        { "IsUsingTouchpad", []() -> bool& { return ui::settings::zoom().IsUsingTouchPad; } },
        { "IsConstrainingBackgroundColor",
            []() -> bool& { return ui::settings::ui().IsConstrainBackgroundColorEnabled; } },
        { "IsAvoidingZoomingOut", []() -> bool& { return ui::settings::zoom().AvoidZoomingOut; } },
        { "IsResettingZoomOnImageChange", []() -> bool& { return ui::settings::zoom().ResetZoomOnChange; } },
        { "IsZoomAnimated", []() -> bool& { return ui::settings::zoom().IsZoomAnimated; } },
        { "IsShowingZoomPercentagePopup", []() -> bool& { return ui::settings::zoom().IsShowingZoomPercentagePopup; } },
        { "IsShowingZoomPreviewer", []() -> bool& { return ui::settings::zoom().IsShowingZoomPreviewer; } },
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

TEST_F(SettingsViewModelTest, EverySwitchIsItsSettingBothWays)
{
    for (const BoolSetting& row : boolSettings()) {
        SCOPED_TRACE(row.property);
        // Starting from both values makes each switch go from off to on and from on to off.
        for (const bool stored : { false, true }) {
            row.setting() = stored;
            // The line above writes the plain field, which notifies nobody, so the change has to
            // be announced by hand.
            core::UserSettings::announceChanges();
            SettingsViewModel model;
            EXPECT_EQ(model.property(row.property).toBool(), stored);
            // Written through the view model: the setting itself changes, and the view model says so.
            const QMetaProperty property
                = model.metaObject()->property(model.metaObject()->indexOfProperty(row.property));
            // Taking the notify signal from the meta-property lets one loop watch every row
            // without naming its signal.
            QSignalSpy notified(&model, property.notifySignal());
            model.setProperty(row.property, !stored);
            EXPECT_EQ(row.setting(), !stored);
            EXPECT_EQ(notified.count(), 1);
            // Changed elsewhere (a command, a reset): the view model shows it and says so.
            row.setting() = stored;
            core::UserSettings::announceChanges();
            EXPECT_EQ(model.property(row.property).toBool(), stored);
            // One notification came from the write through the view model and one from the
            // announced change; a higher count would mean a change was reported twice.
            EXPECT_EQ(notified.count(), 2);
        }
    }
}

TEST_F(SettingsViewModelTest, NumbersStartFromTheirSettingsAndAreStoredAsTheyChange)
{
    // These are written straight into the settings before the view model exists, so the first
    // checks show that it picks up values already there. 0.125, 0.025 and 2.345 have three
    // decimals so that the stored and the displayed value differ.
    ui::settings::ui().NavSpeed = 0.125;
    ui::settings::zoom().ZoomSpeed = 0.025;
    ui::settings::ui().SlideShowTimer = 2.345;
    ui::settings::window().Margin = 40;
    ui::settings::ui().DoubleClickBehavior = 2;
    SettingsViewModel model;
    EXPECT_EQ(model.NavSpeed(), 0.125);
    EXPECT_EQ(model.WindowMargin(), 40);
    EXPECT_EQ(model.MouseDoubleClickBehaviorIndex(), 2);
    // The display values are rounded; reading changes nothing.
    EXPECT_EQ(model.GetNavSpeed(), 0.12);
    EXPECT_EQ(ui::settings::ui().NavSpeed, 0.125);
    EXPECT_EQ(model.GetZoomSpeed(), 0.02);
    // Scaled by 100, 2.345 comes out slightly above 234.5 in double arithmetic, so it is no exact
    // half and goes up to 235, whereas 0.125 gives exactly 12.5 and goes to the even 12.
    EXPECT_EQ(model.GetSlideshowSpeed(), 2.35);
    EXPECT_EQ(ui::settings::ui().SlideShowTimer, 2.345);

    QSignalSpy shownSpeed(&model, &SettingsViewModel::NavSpeedChanged);
    model.setNavSpeed(0.3);
    EXPECT_EQ(shownSpeed.count(), 1);
    model.setZoomSpeed(1.15);
    // The slideshow interval is stored rounded.
    model.setSlideshowSpeed(2.345);
    EXPECT_EQ(ui::settings::ui().SlideShowTimer, 2.35);
    model.setSlideshowSpeed(7);
    // Zero is an ordinary value for the margin and for the index below: it must replace the 40 and
    // the 2 set earlier.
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
    // The halves are those left after scaling by 100 in doubles: 0.125 gives 12.5 and goes down to
    // 12, 0.135 gives 13.5 and goes up to 14. 1.005 is stored slightly below its decimal value, so
    // it rounds to 1. 1e16 is beyond 2^53, where doubles have no fraction left, and must come back
    // unchanged.
    const std::vector<std::pair<double, double>> cases = { { 0.125, 0.12 }, { 0.135, 0.14 }, { 0.15, 0.15 },
        { 1.005, 1 }, { 2.345, 2.35 }, { 0.025, 0.02 }, { -0.125, -0.12 }, { 1e16, 1e16 }, { 7, 7 } };
    for (const auto& [value, rounded] : cases)
        EXPECT_EQ(SettingsViewModel::roundToTwoDecimals(value), rounded) << value;
}

TEST_F(SettingsViewModelTest, OnlyTheDeleteConfirmationsSaveTheFile)
{
    // Starts the confirmation at false so that setting it to true further down is a real change.
    ui::settings::ui().ShowRecycleConfirmation = false;
    SettingsViewModel model;
    // Saves run in the background, so an empty result means something only after they have had
    // time to finish; the same holds for each check below.
    settleSaves();
    // Making the view model saves nothing.
    EXPECT_TRUE(savedSettings().isEmpty());

    model.setZoomSpeed(0.9);
    // Negating the current value guarantees a change whatever the default is.
    model.setIsZoomAnimated(!model.IsZoomAnimated());
    settleSaves();
    EXPECT_TRUE(savedSettings().isEmpty());

    model.setIsShowingRecycleDialog(true);
    settleSaves();
    EXPECT_TRUE(savedContains("\"ShowRecycleConfirmation\": true"));
    // The save carries the record as it is, with the unsaved change made before it.
    EXPECT_TRUE(savedContains("\"ZoomSpeed\": 0.9"));
}

TEST_F(SettingsViewModelTest, TwoViewModelsShowOneValue)
{
    // A window closed and opened again, or a view model left behind: none keeps a copy of its own.
    SettingsViewModel first;
    // The two view models share no parent and do not know each other; a value can pass between
    // them only through the settings.
    SettingsViewModel second;
    first.setNavSpeed(0.7);
    EXPECT_EQ(second.NavSpeed(), 0.7);
    second.setIsStayingCentered(true);
    EXPECT_TRUE(first.IsStayingCentered());
    EXPECT_TRUE(ui::settings::window().KeepCentered);
    first.Dispose();
    // Written through the live settings after the first view model was disposed: disposal does not
    // freeze the value it reads.
    ui::settings::live().setNavSpeed(0.5);
    EXPECT_EQ(first.NavSpeed(), 0.5);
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
    // Runs before any step has been supplied, so the command must cope with having nothing to
    // call.
    model.GoBackCommand()->execute();
    model.InitializeNavigation([&] { ++back; }, [&] { ++forward; });
    model.GoBackCommand()->execute();
    model.GoForwardCommand()->execute();
    // Both steps are supplied by now, but neither direction has been enabled, so both counters
    // stay at 0.
    EXPECT_EQ(back + forward, 0);
    model.setIsBackEnabled(true);
    model.GoBackCommand()->execute();
    // Only back was enabled; the forward command has its own flag and must still do nothing.
    model.GoForwardCommand()->execute();
    EXPECT_EQ(back, 1);
    EXPECT_EQ(forward, 0);
    model.Dispose();
    // Back was enabled and working just before, so the count staying at 1 is the effect of
    // Dispose.
    model.GoBackCommand()->execute();
    EXPECT_EQ(back, 1);
}

TEST_F(SettingsViewModelTest, TogglesChangeWhatTheOpenWindowShows)
{
    // The view model is in place before any toggle runs, so each change has to reach an object
    // that already exists rather than be read by a new one.
    auto* model = new SettingsViewModel(vm.get());
    vm->setSettingsViewModel(model);
    // Each toggle is a coroutine and is awaited to its end before its result is checked.
    awaitTask(ui::SettingsUpdater::ToggleUsingTouchpad(vm.get()));
    EXPECT_TRUE(model->IsUsingTouchpad());
    awaitTask(ui::SettingsUpdater::ToggleConstrainBackgroundColor(vm.get()));
    EXPECT_EQ(model->IsConstrainingBackgroundColor(), ui::settings::ui().IsConstrainBackgroundColorEnabled);
    // The equality above would also hold if the toggle had changed nothing; this check fixes the
    // direction, from off to on.
    EXPECT_TRUE(model->IsConstrainingBackgroundColor());
    // The toggles of the gallery in the hidden interface and of the same window, which the window's
    // switches run.
    ui::settings::ui().PreviewMode = false;
    awaitTask(ui::HideInterfaceLogic::ToggleBottomGalleryShownInHiddenUI(vm.get()));
    EXPECT_TRUE(model->IsBottomGalleryShownInHiddenUI());
    // One toggle has to show in two view models, the settings window's and the gallery's.
    EXPECT_TRUE(vm->Gallery()->IsBottomGalleryShownInHiddenUI());
    awaitTask(ui::SettingsUpdater::ToggleOpeningInSameWindow(vm.get()));
    EXPECT_TRUE(model->IsOpeningInSameWindow());
    EXPECT_TRUE(ui::settings::ui().OpenInSameWindow);
}

} // namespace
} // namespace mervane::test
