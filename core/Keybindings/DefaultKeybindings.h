// The built-in key bindings: the text used when keybindings.json is missing or blank, and by the
// key-binding editor's reset.
//
// 73 pairs in the form of the file. The first pair, "Esc" for Close, names no key and is never bound:
// Escape reaches Close through the keyboard dispatch's Escape rule.
#pragma once

#include <QByteArray>

namespace mervane::core {

class DefaultKeybindings
{
public:
    static const QByteArray& text();
};

} // namespace mervane::core
