// One row of the key-binding editor: a command's display name, its name, and the display texts of its
// first and last gesture. Rows without a command name state fixed mouse and keyboard actions.
#pragma once

#include <QString>

namespace mervane::core {

struct KeyBindingsModel
{
    QString FriendlyMethodName;
    QString MethodName; // empty for a fixed-action row
    QString Key;
    QString AltKey; // empty for a fixed-action row
    bool IsReadOnly = false;

    friend bool operator==(const KeyBindingsModel&, const KeyBindingsModel&) = default;
};

} // namespace mervane::core
