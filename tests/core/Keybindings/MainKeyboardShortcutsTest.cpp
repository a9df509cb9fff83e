// The keyboard dispatch against a fake window: held keys, modifiers, the special situations and the
// Escape chain.
#include "core/Keybindings/MainKeyboardShortcuts.h"
#include "core/Keybindings/CommandNames.h"
#include "core/Keybindings/KeybindingManager.h"
#include "tests/support/AwaitTask.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace mervane::core;
using mervane::test::awaitTask;

namespace {

// Feeds key downs and ups to the static keyboard dispatch and records in one log, in order, what
// the dispatch asks of its window. Tests set the fake's flags directly, and the dispatch sees them
// through the host interface. A key either meets a special situation, such as crop mode, a pop-up
// or title editing, or forms a gesture with the tracked modifiers, whose bound command arrives in
// runCommand. Dispatch state, host and binding table outlive a single test, so the fixture sets
// them up and resets them around each one.
class FakeWindow : public KeyboardDispatchHost
{
public:
    bool cropMode = false;
    // Separate from popUpOpen: with this set and no pop-up open, keys are swallowed.
    bool modalOpen = false;
    bool popUpOpen = false;
    bool titleEdited = false;
    // Includes the main window, so 1 means that no secondary window is left to close.
    int windows = 1;
    bool slideshowRunning = false;
    bool previewMode = false;
    bool commandThrows = false;
    QStringList log;

    bool isCropMode() const override { return cropMode; }
    QCoro::Task<void> cropKeyDown(Key key) override
    {
        log.append(QStringLiteral("crop:") + KeyGesture { key, {} }.toString());
        co_return;
    }
    bool isModalOpen() const override { return modalOpen; }
    bool hasOpenPopUp() const override { return popUpOpen; }
    void closeOpenPopUp() override { log.append(QStringLiteral("close pop-up")); }
    void sendKeyToOpenPopUp(Key key) override
    {
        log.append(QStringLiteral("pop-up:") + KeyGesture { key, {} }.toString());
    }
    bool isTitleBeingEdited() const override { return titleEdited; }
    int openWindowCount() const override { return windows; }
    // Logs the count before lowering it: with three windows the entries are "close window 3", then
    // "close window 2".
    void closeNewestWindow() override
    {
        log.append(QStringLiteral("close window %1").arg(windows));
        --windows;
    }
    bool isSlideshowRunning() const override { return slideshowRunning; }
    void stopSlideshow() override
    {
        log.append(QStringLiteral("stop slideshow"));
        // Lets the next Escape find no slideshow and go on to closing.
        slideshowRunning = false;
    }
    // Only logs and leaves the window count alone, so a repeated request would show as a second
    // entry.
    void startClose() override { log.append(QStringLiteral("Close")); }
    // Stands for preview mode's refusal of file-changing commands.
    bool isCommandAllowed(const QString& name) const override
    {
        return !previewMode || (name != QStringLiteral("DeleteFile") && name != QStringLiteral("Flip"));
    }
    QCoro::Task<void> runCommand(CommandPtr command) override
    {
        // Logged before the throw, so a failing command still leaves its entry.
        log.append(command->Name());
        // The task keeps the exception and throws it again to whoever awaits it; this is how it
        // travels through the dispatch to the test.
        if (commandThrows)
            throw std::runtime_error("command failed");
        co_return;
    }
};

class KeyboardDispatch : public testing::Test
{
protected:
    KeyboardDispatch()
    {
        MainKeyboardShortcuts::resetState();
        MainKeyboardShortcuts::setHost(&window);
        // Needed in each test, since key downs do nothing while no table exists.
        KeybindingManager::SetDefaultKeybindings();
    }
    ~KeyboardDispatch() override
    {
        // The window member is destroyed after this body, so the dispatch must let go of it first.
        MainKeyboardShortcuts::setHost(nullptr);
        MainKeyboardShortcuts::resetState();
        KeybindingManager::resetState();
    }

    // Waits for the task, so the command has run by the time a test reads the log.
    static void down(Key key) { awaitTask(MainKeyboardShortcuts::MainWindow_KeysDownAsync(key)); }
    static void up(Key key) { MainKeyboardShortcuts::MainWindow_KeysUp(key); }
    // The release resets the count, so each call is a first press; tests of held keys call down
    // repeatedly instead.
    void press(Key key)
    {
        down(key);
        up(key);
    }
    QString gesture() const
    {
        const auto keys = MainKeyboardShortcuts::CurrentKeys();
        return keys ? keys->toString() : QString();
    }

    FakeWindow window;
};

TEST_F(KeyboardDispatch, CtrlThenSRunsTheCtrlSBindingAndCtrlUpResets)
{
    down(Key::LeftCtrl);
    EXPECT_EQ(MainKeyboardShortcuts::ModifierState(), KeyModifiers(KeyModifier::Control));
    EXPECT_EQ(MainKeyboardShortcuts::KeyDownCount(), 0); // a modifier key stops before counting
    down(Key::S);
    EXPECT_EQ(gesture(), QStringLiteral("Ctrl+S"));
    EXPECT_EQ(window.log, QStringList { QStringLiteral("Save") });
    down(Key::S);
    EXPECT_TRUE(MainKeyboardShortcuts::IsKeyHeldDown());
    // S is still down, yet releasing Ctrl clears the count, the modifiers and the current gesture
    // together.
    up(Key::LeftCtrl);
    EXPECT_FALSE(MainKeyboardShortcuts::IsKeyHeldDown());
    EXPECT_EQ(MainKeyboardShortcuts::KeyDownCount(), 0);
    EXPECT_EQ(MainKeyboardShortcuts::ModifierState(), KeyModifiers());
    EXPECT_FALSE(MainKeyboardShortcuts::CurrentKeys());
}

TEST_F(KeyboardDispatch, AHeldKeyRunsItsCommandOnEveryRepeatAndCountsAsHeldFromTheSecond)
{
    down(Key::D);
    EXPECT_FALSE(MainKeyboardShortcuts::IsKeyHeldDown());
    down(Key::D);
    EXPECT_TRUE(MainKeyboardShortcuts::IsKeyHeldDown());
    down(Key::D);
    // The first down gives count 1, which is not held; held begins at 2. The command runs either
    // way.
    EXPECT_EQ(MainKeyboardShortcuts::KeyDownCount(), 3);
    EXPECT_EQ(window.log, (QStringList { QStringLiteral("Next"), QStringLiteral("Next"), QStringLiteral("Next") }));
    up(Key::D);
    EXPECT_FALSE(MainKeyboardShortcuts::IsKeyHeldDown());
}

TEST_F(KeyboardDispatch, ReleasingShiftWhileAnArrowRepeatsMakesTheNextRepeatAFirstPress)
{
    down(Key::LeftShift);
    down(Key::Right);
    down(Key::Right);
    EXPECT_TRUE(MainKeyboardShortcuts::IsKeyHeldDown());
    // Sets the count back to 0, so the next Right counts as 1 again. The gesture loses its Shift
    // too, which changes the command from NextFolder to Next.
    up(Key::LeftShift);
    down(Key::Right);
    EXPECT_FALSE(MainKeyboardShortcuts::IsKeyHeldDown());
    EXPECT_EQ(window.log,
        (QStringList { QStringLiteral("NextFolder"), QStringLiteral("NextFolder"), QStringLiteral("Next") }));
}

TEST_F(KeyboardDispatch, TheGestureUsesTheTrackedModifiersOnly)
{
    down(Key::RightCtrl);
    down(Key::RightShift);
    down(Key::S);
    EXPECT_EQ(gesture(), QStringLiteral("Ctrl+Shift+S"));
    up(Key::RightCtrl);
    // Shift is still tracked, so this is Shift+S, which has no binding; the log keeps only the
    // SaveAs from before.
    down(Key::S);
    EXPECT_EQ(gesture(), QStringLiteral("Shift+S"));
    EXPECT_EQ(window.log, QStringList { QStringLiteral("SaveAs") });
}

TEST_F(KeyboardDispatch, TheWindowsKeysAreModifierKeysThatChangeNoState)
{
    down(Key::LWin);
    EXPECT_EQ(MainKeyboardShortcuts::ModifierState(), KeyModifiers());
    EXPECT_FALSE(MainKeyboardShortcuts::CommandDown());
    // D keeps its plain binding although the Windows key is down.
    down(Key::D);
    EXPECT_EQ(gesture(), QStringLiteral("D"));
    EXPECT_EQ(window.log, QStringList { QStringLiteral("Next") });
}

TEST_F(KeyboardDispatch, NothingHappensWithoutTableOrWithKeysDisabledButKeyUpsStillReset)
{
    KeybindingManager::resetState();
    // Without a table not even the modifier is tracked, and Escape does not close anything.
    down(Key::LeftShift);
    down(Key::Escape);
    EXPECT_EQ(MainKeyboardShortcuts::ModifierState(), KeyModifiers());
    EXPECT_TRUE(window.log.isEmpty());

    KeybindingManager::SetDefaultKeybindings();
    down(Key::LeftShift);
    down(Key::D);
    down(Key::D);
    EXPECT_TRUE(MainKeyboardShortcuts::IsKeyHeldDown());
    // Later key downs stop before counting, so the count stays at 2. The release of Shift must
    // still get through, or Shift would remain tracked once keys are enabled again.
    MainKeyboardShortcuts::setIsKeysEnabled(false);
    down(Key::D);
    EXPECT_EQ(MainKeyboardShortcuts::KeyDownCount(), 2);
    up(Key::LeftShift);
    EXPECT_EQ(MainKeyboardShortcuts::ModifierState(), KeyModifiers());
    EXPECT_FALSE(MainKeyboardShortcuts::IsKeyHeldDown());
    down(Key::Escape);
    EXPECT_EQ(window.log, (QStringList { QStringLiteral("NextFolder"), QStringLiteral("NextFolder") }));
}

TEST_F(KeyboardDispatch, PreviewModeRefusesTheBoundCommandsItRefuses)
{
    window.previewMode = true;
    press(Key::Delete);
    press(Key::F);
    press(Key::D);
    EXPECT_EQ(window.log, QStringList { QStringLiteral("Next") });
    // The refusal left the binding in place, so the same key now runs Flip.
    window.previewMode = false;
    press(Key::F);
    EXPECT_EQ(window.log, (QStringList { QStringLiteral("Next"), QStringLiteral("Flip") }));
}

TEST_F(KeyboardDispatch, EscapeInOneWindowStartsTheCloseRequestOnce)
{
    press(Key::Escape);
    EXPECT_EQ(window.log, QStringList { QStringLiteral("Close") });
    EXPECT_EQ(gesture(), QString());
    // A repeat is held: no second request.
    down(Key::Escape);
    down(Key::Escape);
    // One Close comes from the press above and one from the first of these two downs; the repeat
    // adds none.
    EXPECT_EQ(window.log, (QStringList { QStringLiteral("Close"), QStringLiteral("Close") }));
}

TEST_F(KeyboardDispatch, HoldingEscapeClosesTheSecondaryWindowsNewestFirstButNotTheMainWindow)
{
    window.windows = 3;
    // With three windows, the first down leaves two and the second leaves one. The third and
    // fourth are repeats that meet only the main window and do nothing; it takes a release and a
    // new press to request its close.
    down(Key::Escape);
    down(Key::Escape);
    down(Key::Escape);
    down(Key::Escape);
    EXPECT_EQ(window.windows, 1);
    EXPECT_EQ(window.log, (QStringList { QStringLiteral("close window 3"), QStringLiteral("close window 2") }));
    up(Key::Escape);
    down(Key::Escape);
    EXPECT_EQ(window.log.last(), QStringLiteral("Close"));
}

TEST_F(KeyboardDispatch, EscapeAfterAWindowClosedCountsAsHeld)
{
    window.windows = 2;
    down(Key::Escape);
    // A single down normally does not count as held. After closing a window it does, so that
    // repeats of the same press cannot go on to close the main window.
    EXPECT_TRUE(MainKeyboardShortcuts::IsKeyHeldDown());
}

TEST_F(KeyboardDispatch, EscapeStopsARunningSlideshowBeforeAnythingCloses)
{
    window.slideshowRunning = true;
    // One press takes one step: it stops the slideshow and does not also request the close.
    press(Key::Escape);
    EXPECT_EQ(window.log, QStringList { QStringLiteral("stop slideshow") });
    press(Key::Escape);
    EXPECT_EQ(window.log.last(), QStringLiteral("Close"));
}

TEST_F(KeyboardDispatch, NoKeyTypedIntoTheTitleRunsACommandTheFirstOneIncluded)
{
    window.titleEdited = true;
    press(Key::Delete);
    press(Key::D);
    // Escape is withheld as well; with a single window open it would otherwise log Close.
    press(Key::Escape);
    EXPECT_TRUE(window.log.isEmpty());
    EXPECT_EQ(MainKeyboardShortcuts::KeyDownCount(), 0);
    window.titleEdited = false;
    press(Key::D);
    EXPECT_EQ(window.log, QStringList { QStringLiteral("Next") });
}

TEST_F(KeyboardDispatch, EscapeDoesNotCloseWhileEscapeCloseIsOff)
{
    MainKeyboardShortcuts::setIsEscapeCloseEnabled(false);
    down(Key::Escape);
    EXPECT_TRUE(window.log.isEmpty());
    // Every reset allows it again.
    up(Key::Escape);
    EXPECT_TRUE(MainKeyboardShortcuts::IsEscapeCloseEnabled());
    down(Key::Escape);
    EXPECT_EQ(window.log, QStringList { QStringLiteral("Close") });
}

TEST_F(KeyboardDispatch, EscapeIsStillLookedUpInTheTable)
{
    KeybindingManager::bind(KeyGesture { Key::Escape, {} }, CommandNames::resolve(u"ToggleInterface"));
    // The closing step comes first and the table lookup second, and the one does not replace the
    // other.
    press(Key::Escape);
    EXPECT_EQ(window.log, (QStringList { QStringLiteral("Close"), QStringLiteral("ToggleInterface") }));
}

TEST_F(KeyboardDispatch, AnOpenPopUpTakesEveryKeyAndEscapeClosesIt)
{
    window.modalOpen = true;
    window.popUpOpen = true;
    // D is bound to Next, but the pop-up receives the key and the command does not run.
    press(Key::D);
    press(Key::Escape);
    window.popUpOpen = false; // an editor holds the flag without a pop-up
    press(Key::D);
    EXPECT_EQ(window.log, (QStringList { QStringLiteral("pop-up:D"), QStringLiteral("close pop-up") }));
}

TEST_F(KeyboardDispatch, CropModeTakesEveryKeyEscapeIncluded)
{
    window.cropMode = true;
    // With a second window open, an Escape that got past crop mode would close it and lower the
    // count.
    window.windows = 2;
    press(Key::Escape);
    press(Key::D);
    EXPECT_EQ(window.log, (QStringList { QStringLiteral("crop:Escape"), QStringLiteral("crop:D") }));
    EXPECT_EQ(window.windows, 2);
}

TEST_F(KeyboardDispatch, DeactivationForgetsModifiersAndTheHeldState)
{
    down(Key::LeftAlt);
    down(Key::D);
    down(Key::D);
    // Key ups that happen while another window is active do not arrive here. Without this reset
    // Alt would stay tracked, and the next D would run DuplicateFile once more.
    MainKeyboardShortcuts::WindowDeactivated();
    EXPECT_EQ(MainKeyboardShortcuts::ModifierState(), KeyModifiers());
    EXPECT_FALSE(MainKeyboardShortcuts::IsKeyHeldDown());
    down(Key::D);
    EXPECT_EQ(window.log,
        (QStringList { QStringLiteral("DuplicateFile"), QStringLiteral("DuplicateFile"), QStringLiteral("Next") }));
}

TEST_F(KeyboardDispatch, AFailingCommandEndsOnlyThatKey)
{
    window.commandThrows = true;
    EXPECT_THROW(down(Key::D), std::runtime_error);
    // The key was counted before its command ran, so the failure does not undo the count and the
    // next down makes it 2, which is held.
    EXPECT_EQ(MainKeyboardShortcuts::KeyDownCount(), 1);
    window.commandThrows = false;
    down(Key::D);
    EXPECT_TRUE(MainKeyboardShortcuts::IsKeyHeldDown());
    EXPECT_EQ(window.log.size(), 2);
}

TEST_F(KeyboardDispatch, AGestureWithoutBindingDoesNothing)
{
    press(Key::F12);
    down(Key::LeftCtrl);
    down(Key::Q);
    EXPECT_TRUE(window.log.isEmpty());
    // The gesture is recorded even when the table has no command for it.
    EXPECT_EQ(gesture(), QStringLiteral("Ctrl+Q"));
}

} // namespace
