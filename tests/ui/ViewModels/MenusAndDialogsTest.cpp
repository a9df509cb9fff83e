// The main menus, the minimum window size, the caption buttons and hover-bar watches, and the chain
// of a close request.
#include "core/Infrastructure/DialogState.h"
#include "tests/support/AwaitTask.h"
#include "tests/ui/ViewModels/ViewModelFixture.h"
#include "ui/ViewModels/InterfaceState/DialogManager.h"
#include "ui/ViewModels/InterfaceState/MenuManager.h"

#include <QSignalSpy>

#include <memory>

using namespace mervane;
using ui::DialogManager;
using ui::MenuManager;

namespace {

// The tests reach the main window through w(), which asks the fixture's view model each time and
// owns nothing. Menu state is compared as a list of all four flags, so a test sees the menu that
// opened and also that the other three are shut.
class MenusTest : public test::ViewModelFixture
{
protected:
    ui::MainWindowViewModel* w() const { return vm->MainWindow(); }
    // The order is file, image, settings, tools. The positions match the numbers used elsewhere in
    // these tests: 0 for the file menu, 2 for the settings menu and 3 for the tools menu.
    QList<bool> openMenus() const
    {
        return { w()->IsFileMenuVisible(), w()->IsImageMenuVisible(), w()->IsSettingsMenuVisible(),
            w()->IsToolsMenuVisible() };
    }
};

TEST_F(MenusTest, MenuToggles)
{
    using Toggle = void (ui::MainWindowViewModel::*)();
    struct Row
    {
        const char* name;
        int openBefore; // -1: none
        Toggle toggle;
        QList<bool> after;
    };
    // At most one menu is open after a toggle. With the file menu open, the image toggle gives
    // false, true, false, false: it closes the one and opens the other. Toggling the menu that is
    // already open leaves none.
    const Row rows[] = {
        { "opens the file menu", -1, &ui::MainWindowViewModel::ToggleFileMenu, { true, false, false, false } },
        { "image menu replaces the file menu", 0, &ui::MainWindowViewModel::ToggleImageMenu,
            { false, true, false, false } },
        { "file menu closes itself", 0, &ui::MainWindowViewModel::ToggleFileMenu, { false, false, false, false } },
        { "settings menu", 3, &ui::MainWindowViewModel::ToggleSettingsMenu, { false, false, true, false } },
        { "tools menu", 2, &ui::MainWindowViewModel::ToggleToolsMenu, { false, false, false, true } },
    };
    for (const Row& r : rows) {
        // The rows share one view model, so the menu left open by the row before must be closed
        // first. Without this the file menu of the first row would still be open in the later
        // ones.
        w()->CloseMenus();
        // Only 0, 2 and 3 are turned into an open menu, which covers the table. A row with -1
        // passes all three tests and starts with every menu closed.
        if (r.openBefore == 0)
            w()->setIsFileMenuVisible(true);
        if (r.openBefore == 2)
            w()->setIsSettingsMenuVisible(true);
        if (r.openBefore == 3)
            w()->setIsToolsMenuVisible(true);
        (w()->*r.toggle)();
        // The whole list is compared, so a toggle that opened its own menu but left the old one
        // open would fail.
        EXPECT_EQ(openMenus(), r.after) << r.name;
    }
}

TEST_F(MenusTest, MenuTogglesDoNothingWhileADialogIsOpen)
{
    // The menu is opened before the dialog layer exists, so the test can tell "nothing changed"
    // from "everything was closed".
    w()->setIsImageMenuVisible(true);
    // The layer counts as an open dialog for as long as it is held. Both toggles must then be
    // refused: the file menu does not open and the image menu does not close.
    core::DialogState::Layer dialog = core::DialogState::instance().openLayer();
    w()->ToggleFileMenu();
    w()->ToggleImageMenu();
    EXPECT_EQ(openMenus(), (QList<bool> { false, true, false, false }));
    // Released by hand, not at the end of the scope, so that the same test can show the toggles
    // working again. The file menu then replaces the image menu.
    dialog.release();
    w()->ToggleFileMenu();
    EXPECT_EQ(openMenus(), (QList<bool> { true, false, false, false }));
}

TEST_F(MenusTest, ClosingClosedMenusIsSilent)
{
    // The spies are attached while every menu is closed. Both ways of closing, the static helper
    // and the command, must leave the flags alone and send no change signal.
    QSignalSpy file(w(), &ui::MainWindowViewModel::IsFileMenuVisibleChanged);
    QSignalSpy tools(w(), &ui::MainWindowViewModel::IsToolsMenuVisibleChanged);
    MenuManager::CloseMenus(vm.get());
    w()->CloseMenuCommand()->execute();
    EXPECT_EQ(file.count(), 0);
    EXPECT_EQ(tools.count(), 0);
    EXPECT_FALSE(MenuManager::IsAnyMenuOpen(vm.get()));
}

TEST_F(MenusTest, MenuStateOfEachKind)
{
    w()->setIsSettingsMenuVisible(true);
    // Kind 2 is the settings menu. The numbers 7 and -1 lie outside the four kinds and must answer
    // false, even while a menu is open.
    EXPECT_TRUE(MenuManager::GetMenuState(vm.get(), 2));
    EXPECT_FALSE(MenuManager::GetMenuState(vm.get(), 0));
    EXPECT_FALSE(MenuManager::GetMenuState(vm.get(), 7));
    EXPECT_FALSE(MenuManager::GetMenuState(vm.get(), -1));
    EXPECT_TRUE(MenuManager::IsAnyMenuOpen(vm.get()));
}

TEST_F(MenusTest, MinimumWindowSize)
{
    struct Row
    {
        bool bottomBar, preview;
        QSize size;
    };
    // The large minimum applies only when the bottom bar is on and preview mode is off. Preview
    // mode hides the bar whatever its setting says, so the second row gets the small size although
    // bottomBar is true.
    const Row rows[] = {
        { true, false, { 450, 450 } },
        { true, true, { 138, 100 } },
        { false, false, { 138, 100 } },
        { false, true, { 138, 100 } },
    };
    for (const Row& r : rows) {
        ui::settings::ui().ShowBottomNavBar = r.bottomBar;
        ui::settings::ui().PreviewMode = r.preview;
        // One call both returns the size and stores it in the two properties. The lines below
        // check that the stored width and height agree with the returned value.
        EXPECT_EQ(w()->GetAndSetWindowMinSize(vm.get()), r.size) << r.bottomBar << r.preview;
        EXPECT_EQ(w()->WindowMinWidth(), r.size.width());
        EXPECT_EQ(w()->WindowMinHeight(), r.size.height());
    }
}

// Several views open over the main view at once (an editor and the save dialog it opened): the
// room kept is the largest width and the largest height claimed, and each claim goes with its
// release or with its claimant.
TEST_F(MenusTest, EditorRoomIsTheLargestClaim)
{
    QSignalSpy changes(w(), &ui::MainWindowViewModel::EditorViewMinSizeChanged);
    EXPECT_TRUE(w()->EditorViewMinSize().isEmpty());
    QObject editor;
    // Held by a pointer so that it can be destroyed in the middle of the test, while the editor
    // object lives to the end.
    auto dialog = std::make_unique<QObject>();
    w()->claimEditorRoom(&editor, QSizeF(680, 430));
    EXPECT_EQ(w()->EditorViewMinSize(), QSizeF(680, 430));
    w()->claimEditorRoom(dialog.get(), QSizeF(436, 486));
    // Width and height are taken separately: max(680, 436) is 680 and max(430, 486) is 486. The
    // result is a size that neither view claimed by itself.
    EXPECT_EQ(w()->EditorViewMinSize(), QSizeF(680, 486));
    // A claim taken again with another size replaces the first.
    w()->claimEditorRoom(&editor, QSizeF(700, 420));
    // The editor now claims 700 by 420. The width grows to 700, but the height stays at 486
    // because the dialog still claims it.
    EXPECT_EQ(w()->EditorViewMinSize(), QSizeF(700, 486));
    // Destroying the claimant is enough to drop its claim, with no release call. Only the editor's
    // 700 by 420 remains.
    dialog.reset();
    EXPECT_EQ(w()->EditorViewMinSize(), QSizeF(700, 420));
    // An empty size gives the room back, as a release does.
    w()->claimEditorRoom(&editor, QSizeF());
    EXPECT_TRUE(w()->EditorViewMinSize().isEmpty());
    w()->claimEditorRoom(&editor, QSizeF(300, 200));
    w()->releaseEditorRoom(&editor);
    EXPECT_TRUE(w()->EditorViewMinSize().isEmpty());
    // A release without a claim is allowed and changes nothing, so it must not send a signal
    // either.
    w()->releaseEditorRoom(&editor);
    // Seven changes: the first claim, the dialog's claim, the larger editor claim, the dialog's
    // destruction, the empty size, the 300 by 200 claim and its release. The second release adds
    // none.
    EXPECT_EQ(changes.count(), 7);
}

TEST_F(MenusTest, CaptionButtonsFollowTheWindowState)
{
    // The subscription comes before the state changes, since the caption flags are expected to
    // follow them from here on.
    w()->LayoutButtonSubscription(vm.get());
    EXPECT_FALSE(w()->ShouldRestore());
    EXPECT_TRUE(w()->ShouldMaximizeBeShown());
    w()->setIsMaximized(true);
    EXPECT_TRUE(w()->ShouldRestore());
    EXPECT_FALSE(w()->ShouldMaximizeBeShown());
    // Maximised is cleared first, so the restore button that shows next can only come from full
    // screen.
    w()->setIsMaximized(false);
    w()->setIsFullscreen(true);
    EXPECT_TRUE(w()->ShouldRestore());
}

TEST_F(MenusTest, FullScreenTouchesTheHoverBarOnlyOverTheImage)
{
    w()->LayoutButtonSubscription(vm.get());
    ui::settings::window().Fullscreen = false;
    // The bar is shown by hand to give both halves a known start. Full screen over the start
    // screen must leave it as it is; over the image it must hide it.
    vm->HoverbarViewModel()->setIsHoverbarVisible(true);
    w()->setCurrentView(ui::MainWindowViewModel::ViewKind::StartUpMenu);
    w()->setIsFullscreen(true);
    EXPECT_TRUE(vm->HoverbarViewModel()->IsHoverbarVisible());

    // Full screen is left before the view changes, so that the next call is again a change from
    // false to true, this time with the image viewer current.
    w()->setIsFullscreen(false);
    w()->setCurrentView(ui::MainWindowViewModel::ViewKind::ImageViewer);
    w()->setIsFullscreen(true);
    EXPECT_FALSE(vm->HoverbarViewModel()->IsHoverbarVisible());
}

TEST_F(MenusTest, HoverBarFollowsTheCurrentView)
{
    struct Row
    {
        const char* name;
        ui::MainWindowViewModel::ViewKind view;
        bool preview, hoverSetting, fullscreen, bottomBar, fading, showInterface;
        bool visible;
    };
    using V = ui::MainWindowViewModel::ViewKind;
    // The view decides first: the start screen row has preview mode, the hover setting and fading
    // buttons all on and still shows no bar. Over the image, preview mode shows it even with the
    // hover setting off. Otherwise that setting must be on, and full screen then depends on the
    // fading buttons.
    const Row rows[] = {
        { "preview mode over the image", V::ImageViewer, true, false, false, true, false, true, true },
        { "start screen", V::StartUpMenu, true, true, false, true, true, true, false },
        { "no view", V::NoView, false, true, false, false, true, false, false },
        { "hover bar off", V::ImageViewer, false, false, false, false, true, false, false },
        { "full screen with fading buttons", V::ImageViewer, false, true, true, true, true, true, true },
        { "full screen without fading buttons", V::ImageViewer, false, true, true, false, false, false, false },
        { "no bottom bar, fading buttons", V::ImageViewer, false, true, false, false, true, true, true },
        { "hidden interface", V::ImageViewer, false, true, false, true, false, false, true },
        { "interface with bottom bar", V::ImageViewer, false, true, false, true, true, true, false },
    };
    // One subscription serves all rows. Calling it inside the loop could make several handlers
    // answer one view change.
    w()->HoverBarSubscription();
    for (const Row& r : rows) {
        auto& ui = ui::settings::ui();
        ui.PreviewMode = r.preview;
        ui.ShowHoverNavigationBar = r.hoverSetting;
        ui.ShowBottomNavBar = r.bottomBar;
        ui.ShowAltInterfaceButtons = r.fading;
        ui.ShowInterface = r.showInterface;
        ui::settings::window().Fullscreen = r.fullscreen;
        // Going through NoView makes the next call a change of view even when two rows in a row
        // use the image viewer. The settings are written before it, because the handler reads them
        // when the view changes.
        w()->setCurrentView(V::NoView);
        w()->setCurrentView(r.view);
        EXPECT_EQ(vm->HoverbarViewModel()->IsHoverbarVisible(), r.visible) << r.name;
    }
}

TEST_F(MenusTest, CaptionCommands)
{
    w()->MinimizeCommand()->execute();
    w()->ExitCommand()->execute();
    // The log holds the names of the window calls, not of the commands: ExitCommand arrives as
    // CloseMainWindow.
    EXPECT_EQ(log.calls, (QStringList { "Minimize", "CloseMainWindow" }));
    // Minimize and exit work without a command table, but this command is null until a table
    // supplies it. Callers have to expect a null pointer.
    EXPECT_EQ(w()->MaximizeCommand(), nullptr);
    test::FakeCommandTable table(log, { "Maximize", "Restore" });
    QSignalSpy commands(w(), &ui::MainWindowViewModel::CommandsChanged);
    vm->setCommandTable(&table);
    // The signal is sent once for the table as a whole, not once for each of its two commands.
    EXPECT_EQ(commands.count(), 1);
    ASSERT_NE(w()->MaximizeCommand(), nullptr);
    // A table may be incomplete. A name it lacks leaves its command null even after the table is
    // set.
    EXPECT_EQ(w()->ToggleFullscreenCommand(), nullptr);
    // The command is asynchronous, so the test waits for it to finish before it looks at the last
    // log entry.
    test::awaitTask(w()->MaximizeCommand()->executeAsync());
    EXPECT_EQ(log.calls.last(), QStringLiteral("Maximize"));
}

class CloseRequestTest : public test::ViewModelFixture
{ };

// A close request undoes one thing at a time, in the order menu, crop mode, slideshow. Only when
// none of them applies does it reach the window, which either closes or asks first, depending on
// the setting.
TEST_F(CloseRequestTest, UndoesTheFirstThingThatApplies)
{
    const test::ViewPresent confirmation(ui::ViewAvailability::View::CloseConfirmation);
    struct Row
    {
        const char* name;
        bool menuOpen, cropping, slideshow, confirm;
        QStringList calls;
        bool menuOpenAfter, confirmationShown;
    };
    // The first row has a menu, crop mode and a slideshow at once and expects an empty log:
    // closing the menu uses up the request. The second drops the menu and stops at the crop,
    // without StopSlideshow.
    const Row rows[] = {
        { "open menu", true, true, true, false, {}, false, false },
        { "crop mode", false, true, true, false, { "CloseCropControl" }, false, false },
        { "slideshow", false, false, true, false, { "StopSlideshow" }, false, false },
        { "close at once", false, false, false, false, { "CloseMainWindow" }, false, false },
        { "confirmation", false, false, false, true, {}, false, true },
    };
    for (const Row& r : rows) {
        // Log, confirmation flag and menu are reset for each row, since all rows share one view
        // model. A leftover log entry would otherwise be counted against the next row.
        log.calls.clear();
        vm->MainWindow()->setIsCloseDialogOpen(false);
        vm->MainWindow()->setIsToolsMenuVisible(r.menuOpen);
        crop.cropping = r.cropping;
        navigation.slideshowRunning = r.slideshow;
        ui::settings::ui().ShowConfirmationOnEsc = r.confirm;
        test::awaitTask(DialogManager::HandleShouldClosing(vm.get()));
        EXPECT_EQ(log.calls, r.calls) << r.name;
        EXPECT_EQ(vm->MainWindow()->IsToolsMenuVisible(), r.menuOpenAfter) << r.name;
        EXPECT_EQ(vm->MainWindow()->IsCloseDialogOpen(), r.confirmationShown) << r.name;
    }
}

TEST_F(CloseRequestTest, AMenuFirstThenTheWindow)
{
    // The first request only closes the menu and the second closes the window, so the state must
    // be read anew on each call.
    vm->MainWindow()->setIsFileMenuVisible(true);
    test::awaitTask(DialogManager::HandleShouldClosing(vm.get()));
    EXPECT_TRUE(log.calls.isEmpty());
    test::awaitTask(DialogManager::HandleShouldClosing(vm.get()));
    EXPECT_EQ(log.calls, QStringList { QStringLiteral("CloseMainWindow") });
}

TEST_F(CloseRequestTest, WithoutTheConfirmationViewTheWindowCloses)
{
    // The setting asks for a confirmation the program cannot show yet: Escape closes, as without it,
    // instead of setting a flag no view reads.
    const test::ViewPresent absent(ui::ViewAvailability::View::CloseConfirmation, false);
    ui::settings::ui().ShowConfirmationOnEsc = true;
    test::awaitTask(DialogManager::HandleShouldClosing(vm.get()));
    EXPECT_FALSE(vm->MainWindow()->IsCloseDialogOpen());
    EXPECT_EQ(log.calls, QStringList { QStringLiteral("CloseMainWindow") });
}

TEST_F(CloseRequestTest, RepeatedEscapeShowsOneConfirmation)
{
    const test::ViewPresent confirmation(ui::ViewAvailability::View::CloseConfirmation);
    ui::settings::ui().ShowConfirmationOnEsc = true;
    QSignalSpy shown(vm->MainWindow(), &ui::MainWindowViewModel::IsCloseDialogOpenChanged);
    // The second and third requests find the confirmation already open. They must neither close it
    // again nor close the window, so the flag changes once and the log stays empty.
    for (int i = 0; i < 3; ++i)
        test::awaitTask(DialogManager::HandleShouldClosing(vm.get()));
    EXPECT_TRUE(vm->MainWindow()->IsCloseDialogOpen());
    EXPECT_EQ(shown.count(), 1);
    EXPECT_TRUE(log.calls.isEmpty());
}

TEST_F(CloseRequestTest, DialogsWithoutTheirViewsAreNotOpened)
{
    const test::ViewPresent noSearch(ui::ViewAvailability::View::FileSearch, false);
    // With navigation allowed, the missing view is the only reason left for refusing the search
    // dialog.
    navigation.canNavigate = true;
    DialogManager::AddFileSearchDialog(vm.get());
    EXPECT_FALSE(vm->MainWindow()->IsFileSearchDialogOpen());
    // The quick navigation pop-up exists: it opens.
    DialogManager::AddNavigationDialog(vm.get());
    EXPECT_TRUE(vm->MainWindow()->IsNavigationDialogOpen());
}

TEST_F(CloseRequestTest, SearchNeedsAFileAndOpensOnce)
{
    const test::ViewPresent search(ui::ViewAvailability::View::FileSearch);
    // The search view is present here, so the refusal can only come from having nothing to
    // navigate.
    navigation.canNavigate = false;
    DialogManager::AddFileSearchDialog(vm.get());
    EXPECT_FALSE(vm->MainWindow()->IsFileSearchDialogOpen());

    navigation.canNavigate = true;
    // An open menu must give way to the dialog, which is checked below.
    vm->MainWindow()->setIsImageMenuVisible(true);
    QSignalSpy opened(vm->MainWindow(), &ui::MainWindowViewModel::IsFileSearchDialogOpenChanged);
    DialogManager::AddFileSearchDialog(vm.get());
    // The second call finds the dialog open and must not send another change, so the count stays
    // at one.
    DialogManager::AddFileSearchDialog(vm.get());
    EXPECT_TRUE(vm->MainWindow()->IsFileSearchDialogOpen());
    EXPECT_FALSE(vm->MainWindow()->IsImageMenuVisible());
    EXPECT_EQ(opened.count(), 1);
}

TEST_F(CloseRequestTest, NavigationPopUpOpensWithoutAFileButOnce)
{
    const test::ViewPresent popUp(ui::ViewAvailability::View::NavigationPopUp);
    // Unlike the search, this pop-up does not depend on there being a file to navigate from.
    navigation.canNavigate = false;
    QSignalSpy opened(vm->MainWindow(), &ui::MainWindowViewModel::IsNavigationDialogOpenChanged);
    DialogManager::AddNavigationDialog(vm.get());
    DialogManager::AddNavigationDialog(vm.get());
    EXPECT_TRUE(vm->MainWindow()->IsNavigationDialogOpen());
    EXPECT_EQ(opened.count(), 1);
}

} // namespace
