// A key gesture: one key and the modifiers held with it, and its text form in keybindings.json.
//
// Written form: the modifiers present in the order "Ctrl", "Shift", "Alt", "Cmd", then the key's name,
// joined by "+" ("Ctrl+Shift+S", "Alt+Enter", "PageDown"). A gesture with modifiers but no key leaves
// the key's name out ("Ctrl"); one with neither is "None".
//
// Reading: the text is cut at each "+", except that a "+" that would begin a segment belongs to it
// ("Ctrl++" is "Ctrl" and "+"); blanks around a segment are dropped. Each segment is, in this order of
// trial: "+", "-", ".", "," for OemPlus, OemMinus, OemPeriod, OemComma; a key name in any letter case;
// a decimal key number; "ctrl" (Control), "cmd", "win" or "⌘" (Meta), or a modifier name, in any letter
// case. Any other segment, and an empty one, makes the whole text invalid ("", "Ctrl+", "Esc"). The
// modifiers of all segments add up; the last segment names the key, so a text ending in a modifier has
// no key ("A+Ctrl" is Control alone).
#pragma once

#include "core/Keybindings/Key.h"

#include <QHashFunctions>
#include <QString>
#include <QStringView>

#include <optional>

namespace mervane::core {

struct KeyGesture
{
    Key key = Key::None;
    KeyModifiers modifiers;

    friend bool operator==(const KeyGesture& a, const KeyGesture& b)
    {
        return a.key == b.key && a.modifiers == b.modifiers;
    }

    QString toString() const;
    // std::nullopt for a text that names no gesture.
    static std::optional<KeyGesture> parse(QStringView text);
};

inline size_t qHash(const KeyGesture& gesture, size_t seed = 0) noexcept
{
    return qHashMulti(seed, int(gesture.key), gesture.modifiers.toInt());
}

} // namespace mervane::core
