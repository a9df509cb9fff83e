// Reading and writing the names of keys and modifiers in key-binding texts.
#pragma once

#include "core/Keybindings/Key.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace mervane::core {

class KeyNames
{
public:
    // The key a name stands for, compared without regard to letter case ("pageup", "Prior"); std::nullopt
    // when no key has that name.
    static std::optional<Key> fromName(QStringView name);
    // The key whose number a decimal text gives ("13" is Escape); std::nullopt for other texts and for
    // numbers no key has.
    static std::optional<Key> fromNumber(QStringView text);
    // The name a key is written with: Enter, PageUp and PageDown for the numbers they share, otherwise
    // the first name listed for the number; the number itself for a value that is no key.
    static QString name(Key key);
    // The modifier a name stands for, without regard to letter case: "None", "Alt", "Control", "Shift",
    // "Meta".
    static std::optional<KeyModifiers> modifierFromName(QStringView name);
};

} // namespace mervane::core
