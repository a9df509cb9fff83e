// The interface toggles outside preview mode: settings, view-model flags, menu texts, gallery steps
// and saves; nothing at all in preview mode.
#include "ui/ViewModels/InterfaceState/HideInterfaceLogic.h"
#include "tests/support/AwaitTask.h"
#include "tests/ui/ViewModels/ViewModelFixture.h"
#include "ui/ViewModels/InterfaceState/PreviewModeLogic.h"

using namespace mervane;
using ui::HideInterfaceLogic;

namespace {

// Runs the toggles with preview mode off and checks four places for their effect: the settings,
// the view models' flags and texts, the log of calls, and the saved settings.
class HideInterfaceTest : public test::ViewModelFixture
{
protected:
    void SetUp() override
    {
        // The base fixture makes `vm`, so it goes first. Preview mode is switched off before the
        // initial state is applied, since the toggles do nothing while it is on.
        ViewModelFixture::SetUp();
        ui::settings::ui().PreviewMode = false;
        ui::PreviewModeLogic::ApplyInitialState(vm.get());
    }
    core::TranslationViewModel* texts() const { return vm->Translation(); }
};

TEST_F(HideInterfaceTest, EveryToggleDoesNothingInPreviewMode)
{
    using Toggle = QCoro::Task<void> (*)(ui::MainViewModel*);
    // The toggles share one signature, so a single loop can run them; a new toggle with the same
    // rule belongs in this list.
    const Toggle toggles[] = { &HideInterfaceLogic::ToggleUI, &HideInterfaceLogic::ToggleBottomToolbar,
        &HideInterfaceLogic::ToggleBottomGalleryShownInHiddenUI, &HideInterfaceLogic::ToggleFadeInButtonsOnHover,
        &HideInterfaceLogic::ToggleHoverNavigationBar };
    ui::settings::ui().PreviewMode = true;
    const core::AppSettings before = ui::settings::record();
    for (Toggle toggle : toggles)
        test::awaitTask(toggle(vm.get()));
    const core::AppSettings& after = ui::settings::record();
    EXPECT_EQ(after.UIProperties->ShowInterface, before.UIProperties->ShowInterface);
    EXPECT_EQ(after.UIProperties->ShowBottomNavBar, before.UIProperties->ShowBottomNavBar);
    EXPECT_EQ(after.UIProperties->ShowAltInterfaceButtons, before.UIProperties->ShowAltInterfaceButtons);
    EXPECT_EQ(after.UIProperties->ShowHoverNavigationBar, before.UIProperties->ShowHoverNavigationBar);
    EXPECT_EQ(after.Gallery->ShowBottomGalleryInHiddenUI, before.Gallery->ShowBottomGalleryInHiddenUI);
    // Null rather than merely empty: neither the setup nor a toggle has given this menu text a
    // value.
    EXPECT_TRUE(texts()->IsShowingUI().isNull());
    EXPECT_TRUE(log.calls.isEmpty());
    EXPECT_TRUE(savedSettings().isEmpty());
}

TEST_F(HideInterfaceTest, HidingAndShowingTheInterface)
{
    test::awaitTask(HideInterfaceLogic::ToggleUI(vm.get()));
    const ui::MainWindowViewModel* w = vm->MainWindow();
    EXPECT_FALSE(ui::settings::ui().ShowInterface);
    EXPECT_FALSE(w->IsUIShown());
    EXPECT_FALSE(w->IsTopToolbarShown());
    EXPECT_FALSE(w->IsBottomToolbarShown());
    // With both bars gone, the shortcuts and window controls drawn over the picture take their
    // place.
    EXPECT_TRUE(w->AreHiddenUiShortcutsVisible());
    EXPECT_TRUE(w->AreOverlayWindowControlsVisible());
    EXPECT_EQ(w->TitlebarHeight(), 32); // the heights are left as they are
    EXPECT_TRUE(vm->HoverbarViewModel()->IsHoverbarVisible());
    // The menu text names what the next click does, not the present state: "ShowUI" while the
    // interface is hidden.
    EXPECT_EQ(texts()->IsShowingUI(), QStringLiteral("ShowUI"));
    EXPECT_TRUE(savedContains("\"ShowInterface\": false"));

    test::awaitTask(HideInterfaceLogic::ToggleUI(vm.get()));
    EXPECT_TRUE(ui::settings::ui().ShowInterface);
    EXPECT_TRUE(w->IsUIShown());
    EXPECT_TRUE(w->IsBottomToolbarShown());
    EXPECT_FALSE(w->AreOverlayWindowControlsVisible());
    EXPECT_EQ(w->TitlebarHeight(), 32);
    EXPECT_EQ(w->BottombarHeight(), 26);
    // The bottom bar is on, so the hover bar goes although its setting is on.
    EXPECT_FALSE(vm->HoverbarViewModel()->IsHoverbarVisible());
    EXPECT_EQ(texts()->IsShowingUI(), QStringLiteral("HideUI"));
    EXPECT_TRUE(savedContains("\"ShowInterface\": true"));
    // One resize for each of the two toggles.
    EXPECT_EQ(log.count(QStringLiteral("SetSizeAsync")), 2);
}

TEST_F(HideInterfaceTest, HidingWithTheFullGalleryOpenLeavesTheGalleryAlone)
{
    // Sets a mode in mid-change and an open file menu, so the checks can tell what the toggle
    // touched: the gallery keeps both values, while the menu is closed.
    vm->Gallery()->setIsFullGalleryOpen(true);
    vm->Gallery()->setIsBottomGalleryShown(true);
    vm->Gallery()->setGalleryMode(ui::GalleryMode::BottomToFull);
    vm->MainWindow()->setIsFileMenuVisible(true);
    test::awaitTask(HideInterfaceLogic::ToggleUI(vm.get()));
    EXPECT_TRUE(vm->Gallery()->IsBottomGalleryShown());
    EXPECT_EQ(vm->Gallery()->GalleryMode(), ui::GalleryMode::BottomToFull);
    EXPECT_FALSE(vm->MainWindow()->IsFileMenuVisible());
    // Leaving the gallery alone does not cut the toggle short: the window is still sized and the
    // settings are still saved.
    EXPECT_EQ(log.count(QStringLiteral("SetSizeAsync")), 1);
    EXPECT_FALSE(savedSettings().isEmpty());
}

TEST_F(HideInterfaceTest, HidingClosesTheBottomGalleryUnlessItStaysInTheHiddenInterface)
{
    struct Row
    {
        const char* name;
        bool galleryOn, keepInHidden;
        double viewHeight;
        bool shown;
        ui::GalleryMode mode;
    };
    // The gallery stays only if it is on and kept in the hidden interface. Otherwise its height on
    // screen picks the way out: at 80 there is something to animate, giving BottomToClosed; at 0
    // it goes straight to Closed. In the last row the keep setting is on but has no effect,
    // because the gallery itself is off.
    const Row rows[] = {
        { "kept", true, true, 80, true, ui::GalleryMode::BottomNoAnimation },
        { "closing animation while on screen", true, false, 80, false, ui::GalleryMode::BottomToClosed },
        { "closed when not on screen", true, false, 0, false, ui::GalleryMode::Closed },
        { "never shown when the gallery is off", false, true, 0, false, ui::GalleryMode::Closed },
    };
    for (const Row& r : rows) {
        // The toggle of the row before has hidden the interface, so it is set to shown again;
        // otherwise each second row would test showing instead of hiding.
        ui::settings::ui().ShowInterface = true;
        ui::settings::gallery().IsBottomGalleryShown = r.galleryOn;
        ui::settings::gallery().ShowBottomGalleryInHiddenUI = r.keepInHidden;
        // The same starting mode for each row, so a mode left by the previous row cannot pass for
        // a result.
        vm->Gallery()->setGalleryMode(ui::GalleryMode::BottomNoAnimation);
        vm->Gallery()->setGalleryViewHeight(r.viewHeight);
        test::awaitTask(HideInterfaceLogic::ToggleUI(vm.get()));
        EXPECT_EQ(vm->Gallery()->IsBottomGalleryShown(), r.shown) << r.name;
        EXPECT_EQ(vm->Gallery()->GalleryMode(), r.mode) << r.name;
    }
}

TEST_F(HideInterfaceTest, ShowingWithTheGalleryOnButNothingLoaded)
{
    ui::settings::ui().ShowInterface = false;
    ui::settings::gallery().IsBottomGalleryShown = true;
    navigation.canNavigate = false;
    test::awaitTask(HideInterfaceLogic::ToggleUI(vm.get()));
    // The flag follows the setting even with nothing to navigate, but the mode stays Closed and no
    // folder is loaded.
    EXPECT_TRUE(vm->Gallery()->IsBottomGalleryShown());
    EXPECT_EQ(vm->Gallery()->GalleryMode(), ui::GalleryMode::Closed);
    EXPECT_EQ(log.count(QStringLiteral("LoadGallery(/pictures)")), 0);
}

TEST_F(HideInterfaceTest, ShowingWithAFileOpensAndLoadsTheBottomGallery)
{
    ui::settings::ui().ShowInterface = false;
    ui::settings::gallery().IsBottomGalleryShown = true;
    navigation.canNavigate = true;
    // The folder to load comes from this path: "/pictures/a.png" leads to LoadGallery(/pictures).
    vm->Orvixer()->setFileInfo(QFileInfo(QStringLiteral("/pictures/a.png")));
    test::awaitTask(HideInterfaceLogic::ToggleUI(vm.get()));
    EXPECT_TRUE(vm->Gallery()->IsBottomGalleryShown());
    // With a file to navigate from, the mode goes through the opening change instead of staying
    // Closed.
    EXPECT_EQ(vm->Gallery()->GalleryMode(), ui::GalleryMode::ClosedToBottom);
    EXPECT_EQ(log.count(QStringLiteral("LoadGallery(/pictures)")), 1);
}

TEST_F(HideInterfaceTest, BottomToolbarIgnoresTheInterfaceSetting)
{
    ui::settings::ui().ShowInterface = false;
    ui::settings::ui().ShowBottomNavBar = false;
    // Starts from 0, so that 26 below shows the toggle set the height.
    vm->MainWindow()->setBottombarHeight(0);
    test::awaitTask(HideInterfaceLogic::ToggleBottomToolbar(vm.get()));
    EXPECT_TRUE(vm->MainWindow()->IsBottomToolbarShown());
    EXPECT_EQ(vm->MainWindow()->BottombarHeight(), 26);
    EXPECT_FALSE(vm->HoverbarViewModel()->IsHoverbarVisible());
    EXPECT_EQ(texts()->IsShowingBottomToolbar(), QStringLiteral("HideBottomToolbar"));
    // Compares the whole log: this toggle sizes the window through SetSize alone, where ToggleUI
    // goes through SetSizeAsync.
    EXPECT_EQ(log.calls, QStringList { QStringLiteral("SetSize") });

    test::awaitTask(HideInterfaceLogic::ToggleBottomToolbar(vm.get()));
    EXPECT_FALSE(vm->MainWindow()->IsBottomToolbarShown());
    // The hover bar takes over once the bottom bar is gone.
    EXPECT_TRUE(vm->HoverbarViewModel()->IsHoverbarVisible());
    EXPECT_EQ(texts()->IsShowingBottomToolbar(), QStringLiteral("ShowBottomToolbar"));
    EXPECT_TRUE(savedContains("\"ShowBottomNavBar\": false"));
}

TEST_F(HideInterfaceTest, BottomGalleryInHiddenInterface)
{
    // The interface is already hidden, so a change of this setting has to show at once and not at
    // the next hiding.
    ui::settings::ui().ShowInterface = false;
    ui::settings::gallery().IsBottomGalleryShown = true;
    test::awaitTask(HideInterfaceLogic::ToggleBottomGalleryShownInHiddenUI(vm.get()));
    EXPECT_TRUE(ui::settings::gallery().ShowBottomGalleryInHiddenUI);
    EXPECT_TRUE(vm->Gallery()->IsBottomGalleryShownInHiddenUI());
    EXPECT_TRUE(vm->Gallery()->IsBottomGalleryShown());
    EXPECT_EQ(vm->Gallery()->GalleryMode(), ui::GalleryMode::ClosedToBottom);

    test::awaitTask(HideInterfaceLogic::ToggleBottomGalleryShownInHiddenUI(vm.get()));
    EXPECT_FALSE(vm->Gallery()->IsBottomGalleryShownInHiddenUI());
    // The gallery's own setting is still on; it closes because the interface is hidden and the
    // gallery is no longer kept there.
    EXPECT_FALSE(vm->Gallery()->IsBottomGalleryShown());
    EXPECT_TRUE(savedContains("\"ShowBottomGalleryInHiddenUI\": false"));
}

TEST_F(HideInterfaceTest, FadingButtonsTwiceComesBack)
{
    // The default is read, not assumed, and the expected texts are worked out from it. If the
    // buttons start on, the first toggle turns them off and the text offers to show them.
    const bool start = ui::settings::ui().ShowAltInterfaceButtons;
    test::awaitTask(HideInterfaceLogic::ToggleFadeInButtonsOnHover(vm.get()));
    EXPECT_EQ(ui::settings::ui().ShowAltInterfaceButtons, !start);
    // Kept as a copy, because the second toggle replaces the text.
    const QString firstText = texts()->IsShowingFadingUIButtons();
    test::awaitTask(HideInterfaceLogic::ToggleFadeInButtonsOnHover(vm.get()));
    EXPECT_EQ(ui::settings::ui().ShowAltInterfaceButtons, start);
    EXPECT_EQ(
        firstText, start ? QStringLiteral("ShowFadeInButtonsOnHover") : QStringLiteral("DisableFadeInButtonsOnHover"));
    EXPECT_EQ(texts()->IsShowingFadingUIButtons(),
        start ? QStringLiteral("DisableFadeInButtonsOnHover") : QStringLiteral("ShowFadeInButtonsOnHover"));
}

TEST_F(HideInterfaceTest, HoverBarToggleCreatesTheBarFirst)
{
    ui::settings::ui().ShowHoverNavigationBar = false;
    // Were the bar already there, the check after the toggle would prove nothing, so the test
    // stops here in that case.
    ASSERT_FALSE(vm->HoverbarViewModel()->IsHoverBarCreated());
    test::awaitTask(HideInterfaceLogic::ToggleHoverNavigationBar(vm.get()));
    EXPECT_TRUE(vm->HoverbarViewModel()->IsHoverBarCreated());
    EXPECT_TRUE(ui::settings::ui().ShowHoverNavigationBar);
    EXPECT_TRUE(vm->HoverbarViewModel()->IsHoverbarVisible());
    EXPECT_EQ(texts()->IsShowingHoverNavigationBar(), QStringLiteral("HideHoverNavigationBar"));
}

TEST_F(HideInterfaceTest, AFailedToggleLeavesTheInterfaceAsItWas)
{
    // Makes the resize throw in the middle of the toggle, after which the settings and flags have
    // to be back at their old values.
    log.failing.insert(QStringLiteral("SetSizeAsync"));
    // The exception must reach the caller through the awaited task, not be swallowed on the way.
    EXPECT_THROW(test::awaitTask(HideInterfaceLogic::ToggleUI(vm.get())), std::runtime_error);
    EXPECT_TRUE(ui::settings::ui().ShowInterface);
    EXPECT_TRUE(vm->MainWindow()->IsUIShown());
    EXPECT_TRUE(vm->MainWindow()->IsTopToolbarShown());
    EXPECT_FALSE(vm->MainWindow()->AreOverlayWindowControlsVisible());
    // This text is null after the setup, so "HideUI" shows that the failed toggle also leaves the
    // menu with the text for a visible interface.
    EXPECT_EQ(texts()->IsShowingUI(), QStringLiteral("HideUI"));
    // Nothing is saved, so a failed toggle cannot come back at the next start.
    EXPECT_TRUE(savedSettings().isEmpty());
}

} // namespace
