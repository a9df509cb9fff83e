// The title bar's menu bar as a desktop menu bar: which title's menu is open after each press, move
// and key, and when the bar as a whole closes.
#include "ui/Views/UC/Menus/MenuBarController.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <initializer_list>

using mervane::ui::MenuBarController;

namespace {

// A bar of titles, `shown` saying which of them show.
void setUp(MenuBarController& bar, std::initializer_list<bool> shown)
{
    // A title's index is its position in the list, so { false, true, true } hides title 0 and
    // shows titles 1 and 2.
    int index = 0;
    for (bool title : shown)
        bar.setShown(index++, title);
}

TEST(MenuBarControllerTest, OpeningDropsDownTheFirstShownTitle)
{
    MenuBarController bar;
    setUp(bar, { false, true, true });
    EXPECT_FALSE(bar.menuOpen());
    EXPECT_EQ(bar.currentIndex(), -1);
    bar.open();
    EXPECT_TRUE(bar.menuOpen());
    EXPECT_EQ(bar.currentIndex(), 1);
}

TEST(MenuBarControllerTest, ABarWithNothingToShowClosesAtOnce)
{
    MenuBarController bar;
    setUp(bar, { false, false });
    // The spy counts only signals emitted after it is built, so it has to exist before open(),
    // which is expected to emit before it returns.
    QSignalSpy closed(&bar, &MenuBarController::closeRequested);
    bar.open();
    EXPECT_FALSE(bar.menuOpen());
    EXPECT_EQ(closed.count(), 1);
}

// All steps act on one bar, so each row starts from the state the row above left. Adding, removing
// or moving a row can change what later rows must expect.
TEST(MenuBarControllerTest, PressesMovesAndKeys)
{
    struct Step
    {
        const char* what;
        // A plain function pointer, so the lambdas in the table can't capture and reach the bar
        // only through their parameter.
        void (*act)(MenuBarController&);
        int current; // -1: the bar closed
        // A running total that is never reset: "press the open 4" raises it from 0 to 1, while "a
        // second close" leaves it at 5.
        int closes; // closeRequested so far
    };
    // Titles 0..4; title 3 is hidden.
    const Step steps[] = {
        { "open", [](MenuBarController& b) { b.open(); }, 0, 0 },
        { "hover 2", [](MenuBarController& b) { b.hover(2); }, 2, 0 },
        { "hover the hidden 3", [](MenuBarController& b) { b.hover(3); }, 2, 0 },
        { "hover the open 2", [](MenuBarController& b) { b.hover(2); }, 2, 0 },
        { "Right over the hidden 3", [](MenuBarController& b) { b.step(1); }, 4, 0 },
        { "Right round the end", [](MenuBarController& b) { b.step(1); }, 0, 0 },
        { "Left round the start", [](MenuBarController& b) { b.step(-1); }, 4, 0 },
        { "Left over the hidden 3", [](MenuBarController& b) { b.step(-1); }, 2, 0 },
        { "press 1", [](MenuBarController& b) { b.press(1); }, 1, 0 },
        { "press 4", [](MenuBarController& b) { b.press(4); }, 4, 0 },
        { "the menu of 1 reports its close late", [](MenuBarController& b) { b.menuClosed(1); }, 4, 0 },
        { "press the hidden 3", [](MenuBarController& b) { b.press(3); }, 4, 0 },
        { "press the open 4", [](MenuBarController& b) { b.press(4); }, -1, 1 },
        { "hover while closed", [](MenuBarController& b) { b.hover(2); }, -1, 1 },
        { "Right while closed", [](MenuBarController& b) { b.step(1); }, -1, 1 },
        { "open again", [](MenuBarController& b) { b.open(); }, 0, 1 },
        { "hover 1", [](MenuBarController& b) { b.hover(1); }, 1, 1 },
        { "press the 1 the pointer opened", [](MenuBarController& b) { b.press(1); }, 1, 1 },
        { "press 1 again", [](MenuBarController& b) { b.press(1); }, -1, 2 },
        { "open, hover 2, Right, press 4",
            [](MenuBarController& b) {
                // The current title goes 0, 2, then 4, as the step skips hidden 3. Title 4 was
                // reached by key, so one press closes it, whereas title 1, opened by hover above,
                // took two.
                b.open();
                b.hover(2);
                b.step(1);
                b.press(4);
            },
            -1, 3 },
        { "open again, the open menu ran an entry",
            [](MenuBarController& b) {
                // open() lands on title 0, so menuClosed(0) names the open menu and closes the
                // bar. The earlier menuClosed(1) came while 4 was open and changed nothing.
                b.open();
                b.menuClosed(0);
            },
            -1, 4 },
        { "open, then Escape",
            [](MenuBarController& b) {
                b.open();
                b.close();
            },
            -1, 5 },
        { "a second close", [](MenuBarController& b) { b.close(); }, -1, 5 },
        { "a press on a title of the closed bar", [](MenuBarController& b) { b.press(2); }, 2, 5 },
    };
    MenuBarController bar;
    setUp(bar, { true, true, true, false, true });
    QSignalSpy closed(&bar, &MenuBarController::closeRequested);
    for (const Step& step : steps) {
        step.act(bar);
        // EXPECT lets the loop go on after a mismatch, so one wrong row may make later ones fail
        // too; start from the first reported.
        EXPECT_EQ(bar.currentIndex(), step.current) << step.what;
        EXPECT_EQ(bar.menuOpen(), step.current >= 0) << step.what;
        EXPECT_EQ(closed.count(), step.closes) << step.what;
    }
}

// With both neighbours hidden, a step either way comes back round to title 1 and leaves the bar
// open.
TEST(MenuBarControllerTest, TheKeysStayWithTheOnlyShownTitle)
{
    MenuBarController bar;
    setUp(bar, { false, true, false });
    bar.open();
    bar.step(1);
    EXPECT_EQ(bar.currentIndex(), 1);
    bar.step(-1);
    EXPECT_EQ(bar.currentIndex(), 1);
}

} // namespace
