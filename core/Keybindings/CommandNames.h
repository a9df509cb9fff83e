// The command vocabulary and the resolution of command names.
//
// Every command method has a row (Commands.def): 101 of them can be named in keybindings.json and in
// the key-binding editor, 13 exist only for direct calls. Which names preview mode refuses is the
// interface state's knowledge (PreviewModeLogic); the command table applies it.
//
// Resolution compares the whole name exactly (case-sensitive, no trimming). Each accepted name has one
// cached object, made on its first resolution and returned by every later one. Resolving is safe on any
// thread.
#pragma once

#include "core/Keybindings/CommandObject.h"

#include <QString>
#include <QStringList>
#include <QStringView>

namespace mervane::core {

class CommandNames
{
public:
    // The object of an accepted name, or nothing. No preview gate: loading and saving the bindings
    // keep every binding of a known command whatever the mode.
    static CommandPtr resolve(QStringView name);

    static bool isAcceptedByName(QStringView name);

    // Every command method, in the order of the methods.
    static QStringList allCommands();
    // The names resolution accepts, in the order of the methods.
    static QStringList acceptedNames();
};

} // namespace mervane::core
