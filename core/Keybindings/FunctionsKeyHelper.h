// Texts for people from the binding table: what a key-binding box shows for a command, and the rows of
// the key-binding editor. It never changes a binding.
//
// A command's gestures are the table entries whose command has the given name, in table order; only its
// first and last are ever shown. A display text is a gesture text with " + " between its parts.
//
// The rows are built once per process (plus once after each reset of the bindings): the build flag is
// set after the first build whatever its outcome, and a build failure keeps the rows made so far. Row
// texts and display names are a snapshot of the table and the language at build time. The rows are
// built from a snapshot of the table, so a build may run on a worker; the lists go to the view only on
// the GUI thread.
#pragma once

#include "core/Keybindings/KeyGesture.h"
#include "core/Keybindings/KeybindingRowGroups.h"

#include <QList>
#include <QString>

namespace mervane::core {

class FunctionsKeyHelper
{
public:
    // "" for an empty text; otherwise every "+" widened to " + ".
    static QString FormatPlus(const QString& text);
    // The gestures bound to the named command, in table order; none before the table exists.
    static QList<KeyGesture> GetKeysFromFunction(const QString& functionName);
    // The text of a key-binding box: the main box shows the first gesture, the alternative box the last
    // one (nothing when there is only one). The read-only rows "ScrollUpInternal" and "ScrollDownInternal"
    // show the gestures of Up and Down, with a single gesture in both boxes.
    static QString GetFunctionKeyName(const QString& functionName, bool isReadOnly, bool isAlt);

    // Fills the groups once per process (see above); later calls do nothing until resetRowsBuilt.
    static void LoadKeybindingsViewModel(KeybindingRowGroups& groups);
    // The build itself: empties and fills each group in order.
    static void LoadKeybindingsViewModelCore(KeybindingRowGroups& groups);
    // Adds a command's row unless an equal row is in the group.
    static void AddBinding(QList<KeyBindingsModel>& group, const QString& functionName, const QString& displayName);

    static bool areRowsBuilt();
    // The reset of the bindings: the next LoadKeybindingsViewModel builds again.
    static void resetRowsBuilt();
};

} // namespace mervane::core
