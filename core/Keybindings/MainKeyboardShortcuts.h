// The keyboard dispatch of the main window: modifier tracking, held keys, the special situations (crop
// mode, an open in-window pop-up, the Escape chain) and the bound commands.
//
// The window-level key filter calls MainWindow_KeysDownAsync for every key-down before the focused
// control sees it, MainWindow_KeysUp for every key-up and WindowDeactivated when the window loses the
// focus; it never consumes a key. The state is process-wide and lives on the GUI thread; other parts
// read it (ModifierState, IsKeyHeldDown) and switch parts of it (IsKeysEnabled while the title is
// edited, IsEscapeCloseEnabled while a window handles Escape itself).
//
// Key-down: nothing while the binding table is absent, keys are disabled or the title is being edited
// (so no key typed into the title, the first one included, runs a command). Otherwise the modifier
// state is updated, a modifier key stops there, the gesture is the key with the tracked modifiers (the
// event's own modifiers are not used), the held count goes up, then the special situations, then the
// bound command, which preview mode may refuse (the host knows the refused names).
//
// Escape: with more than one window open the newest one
// closes and the key counts as held; a running slideshow stops; otherwise, on a first press and while
// allowed, the Close command starts, and the gesture is still looked up.
//
// The Windows keys are modifier keys that change no state: only on macOS do they give Meta.
#pragma once

#include "core/Keybindings/Key.h"
#include "core/Keybindings/KeyGesture.h"
#include "core/Keybindings/KeyboardDispatchHost.h"

#include <qcoro/qcorotask.h>

#include <optional>

namespace mervane::core {

class MainKeyboardShortcuts
{
public:
    static KeyModifiers ModifierState();
    static void setModifierState(KeyModifiers modifiers);
    static std::optional<KeyGesture> CurrentKeys();
    static int KeyDownCount();
    static bool IsKeyHeldDown();
    static bool IsKeysEnabled();
    static void setIsKeysEnabled(bool enabled);
    static bool IsEscapeCloseEnabled();
    static void setIsEscapeCloseEnabled(bool enabled);
    // macOS only: Meta is held.
    static bool CommandDown();

    // The window side of the dispatch; without one, only the bound commands can run (nothing does).
    static void setHost(KeyboardDispatchHost* host);
    static KeyboardDispatchHost* host();

    static QCoro::Task<void> MainWindow_KeysDownAsync(Key key);
    static void MainWindow_KeysUp(Key key);
    // Called when the main window loses the focus: Reset, and no modifier counts as held.
    static void WindowDeactivated();

    static void UpdateModifierState(Key key, bool pressed);
    static bool IsModifierKey(Key key);
    // True when the key was used up by a special situation.
    static QCoro::Task<bool> HandleSpecialCases(Key key);
    static QCoro::Task<void> ExecuteShortcutIfRegistered();
    static void Reset();

    // Back to the state at start (tests).
    static void resetState();
};

} // namespace mervane::core
