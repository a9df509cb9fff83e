/*
 * Turns one key press into a change of the shared binding table. AssociateKey settles whether the
 * press counts before it touches the table, then frees the gesture, and lastly removes or binds
 * for the box. The table changes only in memory here; the outcome tells the caller what to
 * announce and write.
 */
#include "ui/Input/KeybindCapture.h"

#include "core/Keybindings/FunctionsKeyHelper.h"
#include "core/Keybindings/KeybindingManager.h"
#include "core/Keybindings/MainKeyboardShortcuts.h"
#include "ui/Input/FunctionsMapper.h"

namespace mervane::ui {

using core::Key;

bool KeybindCapture::isModifierOnly(Key key)
{
    return key == Key::None || core::MainKeyboardShortcuts::IsModifierKey(key);
}

core::KeyModifiers KeybindCapture::modifiersOf(Qt::KeyboardModifiers modifiers)
{
    core::KeyModifiers result;
    if (modifiers & Qt::ControlModifier)
        result |= core::KeyModifier::Control;
    if (modifiers & Qt::ShiftModifier)
        result |= core::KeyModifier::Shift;
    if (modifiers & Qt::AltModifier)
        result |= core::KeyModifier::Alt;
    if (modifiers & Qt::MetaModifier)
        result |= core::KeyModifier::Meta;
    return result;
}

void KeybindCapture::Remove(const QString& methodName, bool alt)
{
    // With a single gesture, first and last are the same entry, so either box removes it.
    const QList<core::KeyGesture> gestures = core::FunctionsKeyHelper::GetKeysFromFunction(methodName);
    if (gestures.isEmpty())
        return;
    core::KeybindingManager::unbind(alt ? gestures.last() : gestures.first());
}

KeybindCaptureOutcome KeybindCapture::AssociateKey(
    const QString& methodName, bool alt, Key key, core::KeyModifiers modifiers)
{
    KeybindCaptureOutcome outcome;
    if (isModifierOnly(key))
        return outcome;
    // Resolved before anything is unbound, so a refused name cannot cost another command its
    // gesture.
    const core::CommandPtr command = FunctionsMapper::GetFunctionByName(methodName);
    if (!command)
        return outcome;

    outcome.applied = true;
    outcome.gesture = core::KeyGesture { key, modifiers };
    // The owner has to be read before the unbind below, after which the gesture has none. If
    // Ctrl+R belongs to another command, that command's name goes into takenFrom; if it belongs to
    // methodName, takenFrom stays empty.
    const core::CommandPtr previous = core::KeybindingManager::commandFor(outcome.gesture);
    const bool ownGesture = previous && previous->Name() == methodName;
    if (previous && !ownGesture)
        outcome.takenFrom = previous->Name();
    core::KeybindingManager::unbind(outcome.gesture);

    if (key == Key::Escape) {
        outcome.escape = true;
        Remove(methodName, alt);
        return outcome;
    }
    // Pressing one of the command's own gestures again keeps its other gestures: the gesture goes back
    // to the place it was just freed from.
    if (!alt && !ownGesture && !core::FunctionsKeyHelper::GetKeysFromFunction(methodName).isEmpty())
        Remove(methodName, alt);
    // The gesture is free by now, whoever held it before.
    core::KeybindingManager::bind(outcome.gesture, command);
    return outcome;
}

} // namespace mervane::ui
