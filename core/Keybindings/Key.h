// The keys and modifier keys that key gestures and keybindings.json name.
//
// Key is the key list of Keys.def: names with fixed numbers, where several names may share a number
// (Enter and Return are one key). Keys of the numeric keypad are keys of their own (Add is not OemPlus).
// KeyModifiers are the bits Alt 1, Control 2, Shift 4, Meta 8.
#pragma once

#include <QFlags>

namespace mervane::core {

enum class Key : int {
#define MERVANE_KEY(name, value) name = value,
#include "core/Keybindings/Keys.def"
#undef MERVANE_KEY
};

enum class KeyModifier : int { None = 0, Alt = 1, Control = 2, Shift = 4, Meta = 8 };
Q_DECLARE_FLAGS(KeyModifiers, KeyModifier)
Q_DECLARE_OPERATORS_FOR_FLAGS(KeyModifiers)

} // namespace mervane::core
