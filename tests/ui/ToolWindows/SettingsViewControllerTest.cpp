// The settings view's tab history, the tab it opens on, and what it writes when it starts.
#include "ui/Views/Main/SettingsViewController.h"
#include "core/Keybindings/KeybindingFunctions.h"
#include "core/Keybindings/KeybindingManager.h"
#include "tests/ui/ToolWindows/SettingsTestSupport.h"
#include "tests/ui/ViewModels/ViewModelFixture.h"

#include <QFileInfo>

namespace mervane::test {
namespace {

// Ties a settings view model, a window config and a controller to the main view model that
// ViewModelFixture supplies. The config is shared with the window view model, so lastTab() reads
// what the controller stores there.
class SettingsViewControllerTest : public ViewModelFixture
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because every later line uses vm.
        ViewModelFixture::SetUp();
        config = std::make_shared<core::SettingsWindowConfig>();
        config->WindowProperties = std::make_shared<core::SettingsWindowProperties>();
        vm->Window()->setSettingsWindowConfig(config);
        settings = new ui::SettingsViewModel(vm.get());
        vm->setSettingsViewModel(settings);
        controller.setVm(vm.get());
    }
    void TearDown() override
    {
        // Drains saves a test started without waiting, so none is still running while the base
        // fixture is torn down.
        settleSaves();
        ViewModelFixture::TearDown();
    }

    int lastTab() const { return config->WindowProperties->LastTab; }

    std::shared_ptr<core::SettingsWindowConfig> config;
    ui::SettingsViewModel* settings = nullptr;
    ui::SettingsViewController controller;
};

TEST_F(SettingsViewControllerTest, OpensOnTheLastTabOrTheFirstWhenItNamesNone)
{
    // Index 12 is the highest accepted; 13 and -1 both lie outside the tabs and open 0. LastTab is
    // written before start(), and each row takes a new controller, so no history carries over.
    for (const auto& [stored, opened] :
        std::vector<std::pair<int, int>> { { 4, 4 }, { 12, 12 }, { 13, 0 }, { -1, 0 } }) {
        ui::SettingsViewController fresh;
        config->WindowProperties->LastTab = stored;
        fresh.setVm(vm.get());
        fresh.start();
        EXPECT_EQ(fresh.currentIndex(), opened) << stored;
    }
}

TEST_F(SettingsViewControllerTest, WalksTheHistoryBackAndForth)
{
    controller.start(); // tab 0
    EXPECT_FALSE(settings->IsBackEnabled());
    controller.selectTab(3);
    controller.selectTab(5);
    controller.selectTab(7);
    EXPECT_TRUE(settings->IsBackEnabled());
    // The history is 0, 3, 5, 7, so two steps back from 7 pass 5 and stop at 3, leaving 5 and 7
    // ahead.
    controller.goBack();
    controller.goBack();
    EXPECT_EQ(controller.currentIndex(), 3);
    EXPECT_TRUE(settings->IsForwardEnabled());
    EXPECT_EQ(lastTab(), 3);

    // Choosing a tab drops the forward history.
    controller.selectTab(9);
    EXPECT_FALSE(settings->IsForwardEnabled());
    // The history is now 0, 3, 9 with nothing ahead, so this step leaves 9 showing and the two
    // steps back end on 0.
    controller.goForward();
    EXPECT_EQ(controller.currentIndex(), 9);
    controller.goBack();
    controller.goBack();
    EXPECT_EQ(controller.currentIndex(), 0);
    EXPECT_FALSE(settings->IsBackEnabled());
    controller.goBack();
    EXPECT_EQ(controller.currentIndex(), 0);
    EXPECT_EQ(lastTab(), 0);
}

TEST_F(SettingsViewControllerTest, ChoosingTheShownTabAddsNothing)
{
    controller.start();
    controller.selectTab(2);
    // A second entry for 2 would make the step back land on 2 again, with back still enabled.
    controller.selectTab(2);
    controller.goBack();
    EXPECT_EQ(controller.currentIndex(), 0);
    EXPECT_FALSE(settings->IsBackEnabled());
}

TEST_F(SettingsViewControllerTest, TheViewModelsCommandsWalkTheHistory)
{
    controller.start();
    controller.selectTab(6);
    settings->GoBackCommand()->execute();
    EXPECT_EQ(controller.currentIndex(), 0);
    settings->GoForwardCommand()->execute();
    EXPECT_EQ(controller.currentIndex(), 6);
}

TEST_F(SettingsViewControllerTest, StartCopiesTheViewModelIntoTheSettings)
{
    controller.start();
    settings->setZoomSpeed(0.85);
    EXPECT_EQ(ui::settings::zoom().ZoomSpeed, 0.85);
}

TEST_F(SettingsViewControllerTest, AMarginChangeResizesAndCentresTheMainWindowOnce)
{
    controller.start();
    // Drops the calls logged during start, so the count below covers the margin changes alone.
    log.calls.clear();
    settings->setWindowMargin(20);
    settings->setWindowMargin(30);
    settings->setWindowMargin(40);
    // No event loop turn separates the three changes; the turns taken here let the delayed work
    // run, which must centre once, with the last margin, 40.
    settleSaves();
    EXPECT_EQ(ui::settings::window().Margin, 40);
    EXPECT_EQ(log.count(QStringLiteral("CenterWindowOnScreen")), 1);
}

TEST_F(SettingsViewControllerTest, StartSavesTheSettingsWhenThisRunHasNotYet)
{
    ASSERT_FALSE(core::SettingsManager::configFile().ResolvedPath);
    controller.start();
    settleSaves();
    // Asserted rather than expected, because the next line dereferences the optional.
    ASSERT_TRUE(core::SettingsManager::configFile().ResolvedPath);
    EXPECT_TRUE(QFileInfo::exists(*core::SettingsManager::configFile().ResolvedPath));
}

TEST_F(SettingsViewControllerTest, WithoutAViewModelTheHistoryStillWorks)
{
    vm->setSettingsViewModel(nullptr);
    controller.start();
    controller.selectTab(1);
    controller.goBack();
    EXPECT_EQ(controller.currentIndex(), 0);
}

} // namespace
} // namespace mervane::test
