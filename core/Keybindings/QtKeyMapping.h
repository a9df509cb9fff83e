// The one table from Qt's key events to the keys that key gestures name.
//
// Keys of the numeric keypad (Qt's keypad modifier) are keys of their own: the keypad "+" is Add, the
// main keyboard's "+"/"=" key is OemPlus. Punctuation keys are named by the key they sit on, whatever
// character the layout and Shift give (Shift with "=" still is OemPlus, "!" is D1), so a gesture does
// not change with Shift. Left and right modifier keys are told apart by the native key symbol where the
// platform gives it, else the left one is taken. A key outside the table is Key::None.
#pragma once

#include "core/Keybindings/Key.h"

#include <Qt>

namespace mervane::core {

class QtKeyMapping
{
public:
    static Key toKey(int qtKey, Qt::KeyboardModifiers modifiers, quint32 nativeVirtualKey = 0);
};

} // namespace mervane::core
