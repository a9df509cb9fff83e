/*
 * Checks the decisions behind the main window and its title bar as plain functions of their
 * inputs, with no window shown. One group covers window states and resizes: which action a state
 * calls for, and which size changes are passed on or taken as the user's. Another covers the title
 * bar's buttons and dragging. The last two compute sizes from the content, the bars and a frame,
 * where the minimum size is also capped by the screen's working area.
 */
#include "ui/Views/Main/MainWindowRules.h"
#include "ui/Views/Main/TitlebarRules.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

using namespace mervane::ui;

TEST(MainWindowRules, WindowStateReactionTable)
{
    using A = WindowStateAction;
    // The two flags are what the settings record; the state is what the window reports. An action
    // is expected where the two disagree, so a state already recorded does not trigger itself
    // again.
    struct Row
    {
        Qt::WindowStates state;
        bool maximized, fullscreen;
        A expected;
    };
    const Row rows[] = {
        // Normal: restore only when the settings still record another state.
        { Qt::WindowNoState, false, false, A::None },
        { Qt::WindowNoState, true, false, A::Restore },
        { Qt::WindowNoState, false, true, A::Restore },
        { Qt::WindowNoState, true, true, A::Restore },
        // Maximised: unless already recorded.
        { Qt::WindowMaximized, false, false, A::Maximize },
        { Qt::WindowMaximized, true, false, A::None },
        { Qt::WindowMaximized, false, true, A::Maximize },
        // Full screen: unless already recorded (a maximised window may go full screen).
        { Qt::WindowFullScreen, false, false, A::Fullscreen },
        { Qt::WindowFullScreen, true, false, A::Fullscreen },
        { Qt::WindowFullScreen, false, true, A::None },
        { Qt::WindowFullScreen | Qt::WindowMaximized, true, true, A::None },
        // Minimised: nothing, whatever the settings say.
        { Qt::WindowMinimized, false, false, A::None },
        { Qt::WindowMinimized, true, false, A::None },
        { Qt::WindowMinimized | Qt::WindowMaximized, false, false, A::None },
    };
    for (const Row& row : rows) {
        // The state is printed as its flag value, so a failing row can be found among rows that
        // share an expected action.
        SCOPED_TRACE(testing::Message() << int(row.state) << " " << row.maximized << row.fullscreen);
        EXPECT_EQ(MainWindowRules::reactionTo(row.state, row.maximized, row.fullscreen), row.expected);
    }
}

TEST(MainWindowRules, SizeChangeGuards)
{
    // Either of the first two flags is enough to pass the change on, but the third overrules both.
    EXPECT_TRUE(MainWindowRules::passSizeChange(true, false, false));
    EXPECT_TRUE(MainWindowRules::passSizeChange(false, true, false));
    EXPECT_FALSE(MainWindowRules::passSizeChange(false, false, false));
    EXPECT_FALSE(MainWindowRules::passSizeChange(true, true, true)) << "auto-fit: the window follows the image";

    EXPECT_TRUE(MainWindowRules::isUserResize(false, Qt::WindowNoState));
    // The state is a set of flags, and being active is not a change of size mode. A comparison
    // with WindowNoState alone would miss resizes of the focused window.
    EXPECT_TRUE(MainWindowRules::isUserResize(false, Qt::WindowActive));
    EXPECT_FALSE(MainWindowRules::isUserResize(true, Qt::WindowNoState)) << "inside a state transition";
    EXPECT_FALSE(MainWindowRules::isUserResize(false, Qt::WindowMaximized));
    EXPECT_FALSE(MainWindowRules::isUserResize(false, Qt::WindowFullScreen));
    EXPECT_FALSE(MainWindowRules::isUserResize(false, Qt::WindowMinimized));
}

TEST(TitlebarRules, ButtonPanelBesideTheOpenMenu)
{
    // The limit of 450 is inclusive and compared as a fraction: 449.9 already hides the buttons,
    // with no rounding up.
    EXPECT_TRUE(TitlebarRules::isButtonPanelVisible(true, 450));
    EXPECT_FALSE(TitlebarRules::isButtonPanelVisible(true, 449.9));
    EXPECT_TRUE(TitlebarRules::isButtonPanelVisible(true, 1200));
    EXPECT_FALSE(TitlebarRules::isButtonPanelVisible(true, 0));
    // Once the menu has closed the buttons are back whatever the width.
    EXPECT_TRUE(TitlebarRules::isButtonPanelVisible(false, 449.9));
    EXPECT_TRUE(TitlebarRules::isButtonPanelVisible(false, 0));
}

TEST(TitlebarRules, DragGuards)
{
    struct Row
    {
        bool inWindow, renameOpen, menuOpen, drags;
    };
    // Dragging needs the pointer inside the window and neither the rename box nor the menu open; a
    // single failing condition is enough to stop it.
    const Row rows[] = {
        { true, false, false, true },
        { false, false, false, false },
        { true, true, false, false },
        { true, false, true, false },
        { true, true, true, false },
    };
    for (const Row& row : rows)
        EXPECT_EQ(TitlebarRules::canDragWindow(row.inWindow, row.renameOpen, row.menuOpen), row.drags)
            << row.inWindow << row.renameOpen << row.menuOpen;
}

TEST(MainWindowRules, SizeToContent)
{
    // NaN in the scroll viewer's fields means that it sets no size, so the image's own box is
    // measured. A number there takes the place of that box.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The common starting point gives 800 + 2 = 802 wide and 600 + 32 + 26 + 2 = 660 high, the 2
    // being the frame's share in each direction.
    MainWindowRules::Content base;
    base.ImageWidth = 800;
    base.ImageHeight = 600;
    base.ScrollViewerWidth = nan;
    base.ScrollViewerHeight = nan;
    base.TitlebarHeight = 32;
    base.IsTitlebarShown = true;
    base.BottombarHeight = 26;
    base.IsBottombarShown = true;
    base.MinWidth = 450;
    base.MinHeight = 450;

    struct Row
    {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; each one states
        // just what its row changes in the base.
        void (*change)(MainWindowRules::Content&);
        // An empty optional means that no size can be worked out, which differs from falling back
        // to the minimum size.
        std::optional<QSize> expected;
    };
    // Rounding comes after the sum: 480.5 + 32 + 26 + 2 = 540.5 gives 541. A quarter turn swaps
    // the image's sides before the bars are added, so the height is 800 + 60 = 860 and the width
    // 600 + 2 = 602.
    const Row rows[] = {
        { "image, both bars and the frame", [](MainWindowRules::Content&) {}, QSize(802, 660) },
        { "no bars", [](MainWindowRules::Content& c) { c.IsTitlebarShown = c.IsBottombarShown = false; },
            QSize(802, 602) },
        { "a hidden bar's height counts for nothing", [](MainWindowRules::Content& c) { c.IsBottombarShown = false; },
            QSize(802, 634) },
        { "fractions round up", [](MainWindowRules::Content& c) { c.ImageWidth = 640.2, c.ImageHeight = 480.5; },
            QSize(643, 541) },
        { "a small image keeps the minimum size",
            [](MainWindowRules::Content& c) { c.ImageWidth = 320, c.ImageHeight = 240; }, QSize(450, 450) },
        { "the scroll viewer replaces the image's box",
            [](MainWindowRules::Content& c) {
                // The image height of 5000 must leave no trace in the result: 700 + 32 + 26 + 2 =
                // 760.
                c.ImageHeight = 5000, c.ScrollViewerWidth = 828, c.ScrollViewerHeight = 700;
            },
            QSize(830, 760) },
        { "a quarter turn lays the image's box on its side", [](MainWindowRules::Content& c) { c.RotationAngle = 90; },
            QSize(602, 860) },
        { "three quarters the same", [](MainWindowRules::Content& c) { c.RotationAngle = 270; }, QSize(602, 860) },
        { "a half turn keeps the box", [](MainWindowRules::Content& c) { c.RotationAngle = 180; }, QSize(802, 660) },
        { "no image yet", [](MainWindowRules::Content& c) { c.ImageWidth = c.ImageHeight = 0; }, std::nullopt },
        { "an image size that is not a number",
            [](MainWindowRules::Content& c) { c.ImageWidth = std::numeric_limits<double>::quiet_NaN(); },
            std::nullopt },
        { "an infinite image size",
            [](MainWindowRules::Content& c) { c.ImageHeight = std::numeric_limits<double>::infinity(); },
            std::nullopt },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row changes a fresh copy, so its change cannot leak into the rows after it.
        MainWindowRules::Content content = base;
        row.change(content);
        EXPECT_EQ(MainWindowRules::sizeToContent(content), row.expected);
    }
}

TEST(MainWindowRules, MinimumSizeWithAnEditorDialog)
{
    struct Row
    {
        const char* name;
        QSizeF editor;
        bool titlebar, bottombar;
        QSize area;
        QSize expected;
    };
    // The editor's room gets the bars and the frame added: 676 + 32 + 26 + 2 = 736. The window's
    // own minimum of 450 x 450 is the lower bound, and the working area has the last word, as with
    // 800 x 600. A default QSize or QSizeF is invalid, which stands for an unknown screen or no
    // editor.
    const Row rows[] = {
        { "no editor: the window's own minimum", QSizeF(), true, true, QSize(1920, 1020), QSize(450, 450) },
        { "the stitcher's card with both bars and the frame", QSizeF(816, 676), true, true, QSize(1920, 1020),
            QSize(818, 736) },
        { "without the bars", QSizeF(816, 676), false, false, QSize(1920, 1020), QSize(818, 678) },
        { "a room smaller than the window's minimum", QSizeF(200, 100), true, true, QSize(1920, 1020),
            QSize(450, 450) },
        { "never more than the working area", QSizeF(816, 676), true, true, QSize(800, 600), QSize(800, 600) },
        { "an unknown screen caps nothing", QSizeF(816, 676), true, true, QSize(), QSize(818, 736) },
        { "an empty room is no editor", QSizeF(816, 0), true, true, QSize(1920, 1020), QSize(450, 450) },
    };
    for (const Row& row : rows) {
        MainWindowRules::Minimum minimum;
        minimum.Window = QSizeF(450, 450);
        minimum.EditorView = row.editor;
        minimum.TitlebarHeight = 32;
        minimum.IsTitlebarShown = row.titlebar;
        minimum.BottombarHeight = 26;
        minimum.IsBottombarShown = row.bottombar;
        minimum.WorkingArea = row.area;
        EXPECT_EQ(MainWindowRules::minimumSize(minimum), row.expected) << row.name;
    }
}
