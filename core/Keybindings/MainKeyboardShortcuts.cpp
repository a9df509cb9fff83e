/*
 * Turns key-downs and key-ups into command runs through one process-wide state that the static
 * methods share. A key-down updates the modifiers, stores the gesture and the held count, offers
 * the key to the special situations and, if they leave it, looks the stored gesture up in the
 * binding table. A key-up or the loss of focus clears the gesture and the count. The host answers
 * the questions about the window and runs the command; without a host the state is still tracked,
 * but no command starts.
 */
#include "core/Keybindings/MainKeyboardShortcuts.h"

#include "core/Keybindings/KeybindingManager.h"

#include <limits>

namespace mervane::core {

namespace {

struct KeyboardState
{
    KeyModifiers modifierState;
    std::optional<KeyGesture> currentKeys;
    // Counts key-downs of non-modifier keys since the last Reset, whichever keys they were.
    int keyDownCount = 0;
    bool isKeyHeldDown = false;
    bool isKeysEnabled = true;
    bool isEscapeCloseEnabled = true;
    KeyboardDispatchHost* host = nullptr;
};

KeyboardState& state()
{
    static KeyboardState instance;
    return instance;
}

constexpr bool windowsKeysAreMeta()
{
#ifdef Q_OS_MACOS
    return true;
#else
    return false;
#endif
}

std::optional<KeyModifier> modifierOf(Key key)
{
    switch (key) {
    case Key::LeftShift:
    case Key::RightShift:
        return KeyModifier::Shift;
    case Key::LeftCtrl:
    case Key::RightCtrl:
        return KeyModifier::Control;
    case Key::LeftAlt:
    case Key::RightAlt:
        return KeyModifier::Alt;
    case Key::LWin:
    // Without Meta the key still counts as a modifier in IsModifierKey, so it never becomes the
    // key of a gesture.
    case Key::RWin:
        if (windowsKeysAreMeta())
            return KeyModifier::Meta;
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

} // namespace

KeyModifiers MainKeyboardShortcuts::ModifierState()
{
    return state().modifierState;
}

void MainKeyboardShortcuts::setModifierState(KeyModifiers modifiers)
{
    state().modifierState = modifiers;
}

std::optional<KeyGesture> MainKeyboardShortcuts::CurrentKeys()
{
    return state().currentKeys;
}

int MainKeyboardShortcuts::KeyDownCount()
{
    return state().keyDownCount;
}

bool MainKeyboardShortcuts::IsKeyHeldDown()
{
    return state().isKeyHeldDown;
}

bool MainKeyboardShortcuts::IsKeysEnabled()
{
    return state().isKeysEnabled;
}

void MainKeyboardShortcuts::setIsKeysEnabled(bool enabled)
{
    state().isKeysEnabled = enabled;
}

bool MainKeyboardShortcuts::IsEscapeCloseEnabled()
{
    return state().isEscapeCloseEnabled;
}

void MainKeyboardShortcuts::setIsEscapeCloseEnabled(bool enabled)
{
    state().isEscapeCloseEnabled = enabled;
}

bool MainKeyboardShortcuts::CommandDown()
{
    return windowsKeysAreMeta() && state().modifierState.testFlag(KeyModifier::Meta);
}

void MainKeyboardShortcuts::setHost(KeyboardDispatchHost* host)
{
    state().host = host;
}

KeyboardDispatchHost* MainKeyboardShortcuts::host()
{
    return state().host;
}

QCoro::Task<void> MainKeyboardShortcuts::MainWindow_KeysDownAsync(Key key)
{
    // The state is a function-local static, so this reference stays valid while the coroutine is
    // suspended.
    KeyboardState& s = state();
    if (!KeybindingManager::HasCustomShortcuts() || !s.isKeysEnabled)
        co_return;
    // Keys typed into the title while it is being edited belong to the title, the first one included.
    if (s.host && s.host->isTitleBeingEdited())
        co_return;
    UpdateModifierState(key, true);
    if (IsModifierKey(key))
        co_return;
    // The modifiers come from earlier key-downs: LeftCtrl sets Control and returns above, then C
    // gives the gesture C with Control.
    s.currentKeys = KeyGesture { key, s.modifierState };
    // Saturates rather than wrapping round on an endless repeat.
    if (s.keyDownCount < std::numeric_limits<int>::max())
        ++s.keyDownCount;
    // The first key-down gives 1 and is not held; a repeat without a key-up in between gives 2 and
    // is.
    s.isKeyHeldDown = s.keyDownCount > 1;
    QCoro::Task<bool> special = HandleSpecialCases(key);
    if (co_await special)
        co_return;
    QCoro::Task<void> shortcut = ExecuteShortcutIfRegistered();
    co_await shortcut;
}

void MainKeyboardShortcuts::MainWindow_KeysUp(Key key)
{
    // Only the flag of the released key is cleared, and Reset leaves the modifiers alone, so Ctrl
    // stays down after C is released and can join the next key.
    UpdateModifierState(key, false);
    Reset();
}

void MainKeyboardShortcuts::WindowDeactivated()
{
    Reset();
    // Reset does not touch the modifiers. They are cleared here because the key-up may go to
    // another window, which would leave the modifier set for later gestures.
    state().modifierState = {};
}

void MainKeyboardShortcuts::UpdateModifierState(Key key, bool pressed)
{
    const std::optional<KeyModifier> modifier = modifierOf(key);
    if (modifier)
        state().modifierState.setFlag(*modifier, pressed);
}

bool MainKeyboardShortcuts::IsModifierKey(Key key)
{
    switch (key) {
    case Key::LWin:
    case Key::RWin:
    case Key::LeftShift:
    case Key::RightShift:
    case Key::LeftCtrl:
    case Key::RightCtrl:
    case Key::LeftAlt:
    case Key::RightAlt:
        return true;
    default:
        return false;
    }
}

QCoro::Task<bool> MainKeyboardShortcuts::HandleSpecialCases(Key key)
{
    KeyboardState& s = state();
    KeyboardDispatchHost* host = s.host;
    if (!host)
        co_return false;
    // The order decides who gets the key: crop mode comes before the modal check, so Escape goes
    // to the crop control even while a modal is open.
    if (host->isCropMode()) {
        QCoro::Task<void> crop = host->cropKeyDown(key);
        co_await crop;
        co_return true;
    }
    if (host->isModalOpen()) {
        if (host->hasOpenPopUp()) {
            if (key == Key::Escape)
                host->closeOpenPopUp();
            else
                host->sendKeyToOpenPopUp(key);
        }
        // With the modal flag set but no pop-up open, the key is still used up and runs no
        // command.
        co_return true;
    }
    if (key != Key::Escape)
        co_return false;
    if (host->openWindowCount() > 1) {
        host->closeNewestWindow();
        // A first press has a count of 1 and would not be held. The flag set here lasts until the
        // next key-down works it out again or Reset clears it.
        s.isKeyHeldDown = true;
        co_return true;
    }
    if (host->isSlideshowRunning()) {
        host->stopSlideshow();
        co_return true;
    }
    // An Escape kept down after it stopped the slideshow arrives again with a count above 1, so it
    // does not go on to start Close.
    if (!s.isKeyHeldDown && s.isEscapeCloseEnabled)
        host->startClose();
    co_return false;
}

QCoro::Task<void> MainKeyboardShortcuts::ExecuteShortcutIfRegistered()
{
    KeyboardState& s = state();
    if (!s.currentKeys || !s.host)
        co_return;
    // Uses the gesture stored by the key-down, so this must run before Reset clears it.
    CommandPtr command = KeybindingManager::commandFor(*s.currentKeys);
    if (!command)
        co_return;
    // The table keeps the bindings of commands that preview mode refuses; it refuses them here.
    if (!s.host->isCommandAllowed(command->Name()))
        co_return;
    QCoro::Task<void> running = s.host->runCommand(std::move(command));
    co_await running;
}

void MainKeyboardShortcuts::Reset()
{
    KeyboardState& s = state();
    s.isKeyHeldDown = false;
    s.isEscapeCloseEnabled = true;
    s.currentKeys.reset();
    s.keyDownCount = 0;
}

void MainKeyboardShortcuts::resetState()
{
    KeyboardDispatchHost* host = state().host;
    // The host is put back because assigning a fresh state would drop it.
    state() = KeyboardState {};
    state().host = host;
}

} // namespace mervane::core
