// What a key pressed in a key-binding box of the editor does to the binding table.
//
// For the box of command `methodName` (the main box, or the alternative box when `alt`):
//  1. a modifier key alone, or a key without a name, changes nothing;
//  2. a name the command table does not resolve (the read-only scroll rows, a command preview mode
//     refuses) changes nothing;
//  3. the pressed gesture is freed from whichever command had it (also for Escape);
//  4. Escape then removes the box's own gesture (main box: the command's first, alternative box: its
//     last);
//  5. any other key: the main box first removes the command's first gesture (so the new one takes its
//     place), then binds the gesture; the alternative box binds it beside the others.
// Pressing a gesture the command already has keeps its other gestures (the main box removes nothing
// then). The caller writes the file afterwards when the outcome says the table changed. GUI thread.
#pragma once

#include "core/Keybindings/Key.h"
#include "core/Keybindings/KeyGesture.h"

#include <QString>

namespace mervane::ui {

struct KeybindCaptureOutcome
{
    // The table was looked at and (possibly) changed: the file is to be written.
    bool applied = false;
    bool escape = false;
    core::KeyGesture gesture;
    // The command the gesture was taken from; empty when it was free or already the box's.
    QString takenFrom;
};

class KeybindCapture
{
public:
    static KeybindCaptureOutcome AssociateKey(
        const QString& methodName, bool alt, core::Key key, core::KeyModifiers modifiers);
    // Takes the box's own gesture off the table: the command's first (main box) or last (alternative
    // box); nothing when it has none.
    static void Remove(const QString& methodName, bool alt);
    static bool isModifierOnly(core::Key key);
    // The modifiers a key event holds, as gestures name them.
    static core::KeyModifiers modifiersOf(Qt::KeyboardModifiers modifiers);
};

} // namespace mervane::ui
