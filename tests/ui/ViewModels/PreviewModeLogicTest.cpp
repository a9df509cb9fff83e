// Preview mode: the interface formula, the refused command names, the state pushed into the view
// models, and the switch with its window, gallery and save steps.
#include "ui/ViewModels/InterfaceState/PreviewModeLogic.h"
#include "tests/support/AwaitTask.h"
#include "tests/ui/ViewModels/ViewModelFixture.h"

#include <QSignalSpy>

using namespace mervane;
using ui::PreviewModeLogic;

namespace {

// CalculateUiState takes six flags and touches no view model, so all 64 inputs can be run through
// it. The class tests further down then check that the same results reach the view models, and
// that the switch between the modes makes its window, gallery and save steps in the right order.
TEST(PreviewModeUiStateTest, EveryCombinationFollowsTheFormula)
{
    for (int bits = 0; bits < 64; ++bits) {
        // Each flag is one bit of the counter. For example 41 is 32 + 8 + 1, which sets e, h and p
        // and leaves the other three off.
        const bool p = bits & 1, i = bits & 2, b = bits & 4, h = bits & 8, g = bits & 16, e = bits & 32;
        const ui::PreviewModeUiState s = PreviewModeLogic::CalculateUiState(p, i, b, h, g, e);
        // A failure inside the loop is reported with the six inputs that led to it. The trace ends
        // with each pass.
        SCOPED_TRACE(
            testing::Message() << "P=" << p << " I=" << i << " B=" << b << " H=" << h << " G=" << g << " E=" << e);
        EXPECT_EQ(s.InterfaceVisible, !p && i);
        EXPECT_EQ(s.BottomToolbarVisible, !p && i && b);
        // Outside preview mode the bar needs its own setting and a reason: no bottom bar, or a
        // hidden interface. With i and h set (10) it shows; adding b (14) hides it.
        EXPECT_EQ(s.HoverBarVisible, p || (h && (!b || !i)));
        // A hidden interface keeps the gallery only if e is set too. Preview mode overrules both g
        // and e.
        EXPECT_EQ(s.BottomGalleryVisible, !p && g && (i || e));
        EXPECT_EQ(s.HiddenUiShortcutsVisible, !p && !i);
        // This is the exact opposite of InterfaceVisible, so the overlay controls appear whenever
        // the interface is gone.
        EXPECT_EQ(s.OverlayWindowControlsVisible, p || !i);
    }
}

TEST(PreviewModeUiStateTest, NamedRows)
{
    struct Row
    {
        const char* name;
        bool p, i, b, h, g, e;
        ui::PreviewModeUiState expected;
    };
    // The expected values are written out by hand, as a check that does not repeat the formula.
    // Their order is interface, bottom toolbar, hover bar, bottom gallery, shortcuts, overlay
    // controls.
    const Row rows[] = {
        { "preview mode hides everything but the hover bar", true, true, true, true, true, true,
            { false, false, true, false, false, true } },
        { "interface with bottom bar hides the hover bar", false, true, true, true, false, false,
            { true, true, false, false, false, false } },
        { "interface without bottom bar shows the hover bar", false, true, false, true, false, false,
            { true, false, true, false, false, false } },
        { "hidden interface shows the hover bar and the shortcuts", false, false, true, true, false, false,
            { false, false, true, false, true, true } },
        { "hidden interface keeps the gallery only when asked", false, false, true, false, true, true,
            { false, false, false, true, true, true } },
        { "hidden interface closes the gallery otherwise", false, false, true, false, true, false,
            { false, false, false, false, true, true } },
    };
    for (const Row& r : rows)
        EXPECT_EQ(PreviewModeLogic::CalculateUiState(r.p, r.i, r.b, r.h, r.g, r.e), r.expected) << r.name;
}

TEST(PreviewModeBlockListTest, RefusesExactlyTheBlockedNamesInPreviewMode)
{
    // The names are spelled as they are matched. Note the two lock screen entries: SetAsLockScreen
    // has a capital S in the middle, SetAsLockscreenCentered has not.
    const QStringList blocked { "ToggleGallery", "EffectsWindow", "ResizeWindow", "SettingsWindow", "KeybindingsWindow",
        "BatchResizeWindow", "ConvertWindow", "OpenWith", "Save", "SaveAs", "Print", "CopyBase64", "DuplicateFile",
        "CutFile", "Paste", "DeleteFile", "DeleteFilePermanently", "Rename", "ShowFileProperties", "ShowSettingsFile",
        "ShowKeybindingsFile", "SortFilesByName", "SortFilesByCreationTime", "SortFilesByLastAccessTime",
        "SortFilesByLastWriteTime", "SortFilesBySize", "SortFilesByExtension", "SortFilesRandomly",
        "SortFilesAscending", "SortFilesDescending", "ResizeImage", "Crop", "Flip", "OptimizeImage", "Set0Star",
        "Set1Star", "Set2Star", "Set3Star", "Set4Star", "Set5Star", "SetAsLockScreen", "SetAsLockscreenCentered",
        "SetAsWallpaper", "SetAsWallpaperFitted", "SetAsWallpaperStretched", "SetAsWallpaperFilled",
        "SetAsWallpaperCentered", "SetAsWallpaperTiled", "SideBySide", "GalleryClick", "ColorPicker" };
    for (const QString& name : blocked) {
        EXPECT_FALSE(PreviewModeLogic::IsShortcutFunctionAllowed(name, true)) << name.toStdString();
        // The same names must pass outside preview mode, so the list alone refuses nothing.
        EXPECT_TRUE(PreviewModeLogic::IsShortcutFunctionAllowed(name, false)) << name.toStdString();
    }
    // Besides ordinary commands this holds near misses. A lower-case "save" and the two lock
    // screen names with the other spelling are allowed, which shows that the match is exact and
    // case-sensitive. A name that is not listed passes, even an empty one.
    const QStringList allowed { "Next", "Prev", "ZoomIn", "RotateRight", "CopyFile", "CopyFilePath", "Open",
        "ToggleInterface", "ToggleBottomGallery", "Slideshow", "Fullscreen", "save", "SetAsLockscreen",
        "SetAsLockScreenCentered", "" };
    for (const QString& name : allowed)
        EXPECT_TRUE(PreviewModeLogic::IsShortcutFunctionAllowed(name, true)) << name.toStdString();
}

class PreviewModeTest : public test::ViewModelFixture
{ };

TEST_F(PreviewModeTest, VisibilityQuestionsReadTheCurrentSettings)
{
    // References to the live settings, so each assignment below is seen by the next question
    // without any apply step.
    auto& ui = ui::settings::ui();
    auto& gallery = ui::settings::gallery();
    ui.PreviewMode = false;
    ui.ShowInterface = true;
    gallery.IsBottomGalleryShown = true;
    EXPECT_TRUE(PreviewModeLogic::IsInterfaceVisible());
    EXPECT_TRUE(PreviewModeLogic::IsBottomGalleryVisible());
    // Hiding the interface takes the gallery with it, although the gallery's own setting is still
    // true. ShowBottomGalleryInHiddenUI brings it back, and preview mode then hides it again in
    // spite of all three.
    ui.ShowInterface = false;
    EXPECT_FALSE(PreviewModeLogic::IsInterfaceVisible());
    EXPECT_FALSE(PreviewModeLogic::IsBottomGalleryVisible());
    gallery.ShowBottomGalleryInHiddenUI = true;
    EXPECT_TRUE(PreviewModeLogic::IsBottomGalleryVisible());
    ui.PreviewMode = true;
    EXPECT_FALSE(PreviewModeLogic::IsBottomGalleryVisible());
}

TEST_F(PreviewModeTest, InitialStateInPreviewMode)
{
    ui::settings::ui().PreviewMode = true;
    ui::settings::ui().ShowInterface = true;
    ui::settings::zoom().IsShowingZoomPreviewer = true;
    // The gallery is opened first, so that the closed state found at the end is the work of
    // ApplyInitialState and not just the starting state.
    vm->Gallery()->OpenBottomGallery();
    PreviewModeLogic::ApplyInitialState(vm.get());
    const ui::MainWindowViewModel* w = vm->MainWindow();
    EXPECT_TRUE(w->IsPreviewMode());
    EXPECT_FALSE(w->IsUIShown());
    EXPECT_FALSE(w->IsTopToolbarShown());
    EXPECT_FALSE(w->IsBottomToolbarShown());
    // The shortcuts belong to an interface hidden outside preview mode. Here the interface is
    // hidden by preview mode, so they stay off while the overlay controls are on.
    EXPECT_FALSE(w->AreHiddenUiShortcutsVisible());
    EXPECT_TRUE(w->AreOverlayWindowControlsVisible());
    EXPECT_EQ(w->TitlebarHeight(), 0);
    EXPECT_EQ(w->BottombarHeight(), 0);
    EXPECT_TRUE(vm->HoverbarViewModel()->IsHoverbarVisible());
    EXPECT_FALSE(vm->Gallery()->IsBottomGalleryShown());
    // The previewer is hidden although its setting was switched on above; preview mode wins over
    // it.
    EXPECT_FALSE(w->IsZoomPreviewerVisible());
    EXPECT_EQ(vm->Gallery()->GalleryMode(), ui::GalleryMode::Closed);
}

TEST_F(PreviewModeTest, InitialStateOutsidePreviewMode)
{
    struct Row
    {
        const char* name;
        bool showInterface, bottomBar, hoverBar, fullscreen;
        bool hoverVisible;
        double titlebar, bottombar;
    };
    // The heights depend on the interface and on full screen, not on the bottom bar setting: the
    // second row has that bar off and still gets 26. In the last row the interface counts as
    // shown, yet both heights are 0.
    const Row rows[] = {
        { "interface with bottom bar", true, true, true, false, false, 32, 26 },
        { "interface without bottom bar", true, false, true, false, true, 32, 26 },
        { "hidden interface", false, true, true, false, true, 0, 0 },
        { "full screen drops the bar heights", true, true, true, true, false, 0, 0 },
    };
    for (const Row& r : rows) {
        ui::settings::ui().PreviewMode = false;
        ui::settings::ui().ShowInterface = r.showInterface;
        ui::settings::ui().ShowBottomNavBar = r.bottomBar;
        ui::settings::ui().ShowHoverNavigationBar = r.hoverBar;
        ui::settings::window().Fullscreen = r.fullscreen;
        PreviewModeLogic::ApplyInitialState(vm.get());
        // Full screen plays no part in this value. The last row has interface, bottom bar and
        // hover setting on, which hides the bar just as in the first row.
        EXPECT_EQ(vm->HoverbarViewModel()->IsHoverbarVisible(), r.hoverVisible) << r.name;
        EXPECT_EQ(vm->MainWindow()->IsUIShown(), r.showInterface) << r.name;
        EXPECT_EQ(vm->MainWindow()->TitlebarHeight(), r.titlebar) << r.name;
        EXPECT_EQ(vm->MainWindow()->BottombarHeight(), r.bottombar) << r.name;
    }
}

TEST_F(PreviewModeTest, HiddenInterfaceKeepsTheGalleryOnlyWhenAsked)
{
    ui::settings::ui().PreviewMode = false;
    ui::settings::ui().ShowInterface = false;
    ui::settings::gallery().IsBottomGalleryShown = true;
    ui::settings::gallery().ShowBottomGalleryInHiddenUI = true;
    // The mode is set by hand to show that the first call keeps it. Only the one setting changes
    // before the second call, which must then close the gallery.
    vm->Gallery()->setGalleryMode(ui::GalleryMode::ClosedToBottom);
    PreviewModeLogic::ApplyInitialState(vm.get());
    EXPECT_TRUE(vm->Gallery()->IsBottomGalleryShown());
    EXPECT_EQ(vm->Gallery()->GalleryMode(), ui::GalleryMode::ClosedToBottom);

    ui::settings::gallery().ShowBottomGalleryInHiddenUI = false;
    PreviewModeLogic::ApplyInitialState(vm.get());
    EXPECT_FALSE(vm->Gallery()->IsBottomGalleryShown());
    EXPECT_EQ(vm->Gallery()->GalleryMode(), ui::GalleryMode::Closed);
}

TEST_F(PreviewModeTest, ApplyingTheSameStateTwiceIsSilent)
{
    // The first call may change things and is not observed. The spies are attached after it, so
    // they count only what the repeated call sends, which must be nothing.
    PreviewModeLogic::ApplyInitialState(vm.get());
    QSignalSpy ui(vm->MainWindow(), &ui::MainWindowViewModel::IsUIShownChanged);
    QSignalSpy hover(vm->HoverbarViewModel(), &ui::HoverbarViewModel::IsHoverbarVisibleChanged);
    QSignalSpy mode(vm->Gallery(), &ui::GalleryViewModel::GalleryModeChanged);
    PreviewModeLogic::ApplyInitialState(vm.get());
    EXPECT_EQ(ui.count(), 0);
    EXPECT_EQ(hover.count(), 0);
    EXPECT_EQ(mode.count(), 0);
}

TEST_F(PreviewModeTest, EnteringClosesTheFullGalleryAndEndsInFullScreen)
{
    ui::settings::ui().PreviewMode = false;
    vm->Gallery()->setIsFullGalleryOpen(true);
    test::awaitTask(PreviewModeLogic::ToggleAsync(vm.get()));
    // The order matters: the gallery closes and its loading is cancelled before the list is
    // cleared, then the size is set, and full screen comes last.
    const QStringList expected { "CloseGallery", "CancelGalleryLoadAsync", "ClearGallery", "SetSizeAsync",
        "Fullscreen(0)" };
    EXPECT_EQ(log.calls, expected);
    EXPECT_TRUE(ui::settings::ui().PreviewMode);
    EXPECT_TRUE(vm->MainWindow()->IsPreviewMode());
    // The new mode must also reach the saved settings, not just the ones in memory.
    EXPECT_TRUE(savedContains("\"PreviewMode\": true"));
}

TEST_F(PreviewModeTest, LeavingFromFullScreenRestoresFirstAndMaximisesLast)
{
    ui::settings::ui().PreviewMode = true;
    ui::settings::window().Fullscreen = true;
    ui::settings::gallery().IsBottomGalleryShown = true;
    navigation.canNavigate = true;
    // The folder to load is taken from this path, so /pictures/trip/a.jpg leads to /pictures/trip.
    // Together with canNavigate it gives the gallery something to show.
    vm->Orvixer()->setFileInfo(QFileInfo(QStringLiteral("/pictures/trip/a.jpg")));
    test::awaitTask(PreviewModeLogic::ToggleAsync(vm.get()));
    // Only the ends of the log and the order in between are pinned down: full screen is left
    // before anything else, and the window is maximised after all other steps.
    EXPECT_EQ(log.calls.first(), QStringLiteral("Restore"));
    EXPECT_EQ(log.calls.last(), QStringLiteral("Maximize(0)"));
    EXPECT_EQ(log.count(QStringLiteral("LoadGallery(/pictures/trip)")), 1);
    // The gallery load is started before the size is set, and exactly once.
    EXPECT_LT(log.indexOf(QStringLiteral("LoadGallery(/pictures/trip)")), log.indexOf(QStringLiteral("SetSizeAsync")));
    EXPECT_EQ(vm->Gallery()->GalleryMode(), ui::GalleryMode::ClosedToBottom);
    EXPECT_FALSE(ui::settings::ui().PreviewMode);
    EXPECT_TRUE(savedContains("\"PreviewMode\": false"));
}

TEST_F(PreviewModeTest, LeavingWithNothingToShowNeitherOpensNorLoadsTheGallery)
{
    ui::settings::ui().PreviewMode = true;
    ui::settings::gallery().IsBottomGalleryShown = true;
    // The gallery setting is on, but there is nothing to navigate. The log must therefore hold no
    // LoadGallery entry, and the mode must stay Closed.
    navigation.canNavigate = false;
    test::awaitTask(PreviewModeLogic::ToggleAsync(vm.get()));
    const QStringList expected { "SetSizeAsync", "Maximize(0)" };
    EXPECT_EQ(log.calls, expected);
    EXPECT_EQ(vm->Gallery()->GalleryMode(), ui::GalleryMode::Closed);
}

TEST_F(PreviewModeTest, AFailedSwitchLeavesTheModeAsItWas)
{
    ui::settings::ui().PreviewMode = false;
    // Brings the view models in line with the settings first, so that the checks at the end
    // compare with a known state outside preview mode.
    PreviewModeLogic::ApplyInitialState(vm.get());
    // Full screen is the last step of entering, so the failure comes when the earlier steps are
    // already done. The switch has to take its changes back, in the setting as well as in the view
    // models.
    log.failing.insert(QStringLiteral("Fullscreen(0)"));
    // The error is not swallowed: it passes through the awaited task to the caller.
    EXPECT_THROW(test::awaitTask(PreviewModeLogic::ToggleAsync(vm.get())), std::runtime_error);
    EXPECT_FALSE(ui::settings::ui().PreviewMode);
    EXPECT_FALSE(vm->MainWindow()->IsPreviewMode());
    EXPECT_TRUE(vm->MainWindow()->IsUIShown());
    EXPECT_FALSE(vm->MainWindow()->AreOverlayWindowControlsVisible());
}

TEST_F(PreviewModeTest, OverlappingSwitchesRunOneAfterTheOther)
{
    ui::settings::ui().PreviewMode = true;
    ui::settings::window().Fullscreen = true;
    // The delay keeps the first switch waiting in its restore step, so the second one is requested
    // while the first is still under way.
    window.restoreDelay = std::chrono::milliseconds(20);
    // A QCoro task starts running when it is called, not when it is awaited. Both switches are
    // therefore under way before the first wait.
    QCoro::Task<void> first = PreviewModeLogic::ToggleAsync(vm.get());
    QCoro::Task<void> second = PreviewModeLogic::ToggleAsync(vm.get());
    test::awaitTask(std::move(first));
    test::awaitTask(std::move(second));
    // The second switch (entering again) starts only after the first has ended in a maximised window.
    const QStringList expected { "Restore", "Restore done", "SetSizeAsync", "Maximize(0)", "CancelGalleryLoadAsync",
        "ClearGallery", "SetSizeAsync", "Fullscreen(0)" };
    EXPECT_EQ(log.calls, expected);
    // Two switches from preview mode end in preview mode. The second must read the mode the first
    // one left behind; had it read the old value, both would have tried to leave.
    EXPECT_TRUE(ui::settings::ui().PreviewMode);
}

} // namespace
