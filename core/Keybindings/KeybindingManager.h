// The process-wide binding table (CustomShortcuts) from key gesture to command, and keybindings.json.
//
// The table is absent until the start-up load or a reset to the defaults builds it; once built it is
// only ever replaced by a complete new table in one step, under one lock, so a reader never sees it half
// filled. Readers take a snapshot. Bindings are resolved without the preview gate: the table keeps every
// binding of a command the vocabulary knows, whatever the mode, and so does the file (the keyboard
// dispatch refuses those commands while preview mode is on).
//
// Loading: a missing, empty or blank file gives the built-in defaults. A file that is not one JSON
// object of strings (or cannot be read) gives the defaults for this run, is kept as keybindings.json.bak
// before anything can overwrite it, and the outcome says so; when no copy could be kept, nothing is
// saved in this run, so the file stays as it was. The literal null gives an empty table.
#pragma once

#include "core/Keybindings/CommandObject.h"
#include "core/Keybindings/GestureMap.h"
#include "core/Keybindings/KeybindingFunctions.h"
#include "core/Keybindings/KeybindingsJson.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <vector>

namespace mervane::core {

using KeyBindingTable = GestureMap<CommandPtr>;

enum class KeybindingsLoadOutcome {
    FromFile,
    Defaults, // no file, or a blank one
    DefaultsForUnusableFile, // the file could not be read as key bindings
};

class KeybindingManager
{
public:
    // A snapshot of the table; null while it is absent.
    static std::shared_ptr<const KeyBindingTable> CustomShortcuts();
    static bool HasCustomShortcuts();
    // Installs a complete table (null makes it absent again).
    static void replaceCustomShortcuts(std::shared_ptr<const KeyBindingTable> table);
    // The command bound to a gesture; null when none is (or the table is absent).
    static CommandPtr commandFor(const KeyGesture& gesture);
    // Bind or unbind one gesture in place (the key-binding editor). Binding creates the table when absent.
    static void bind(const KeyGesture& gesture, CommandPtr command);
    static bool unbind(const KeyGesture& gesture);

    // Reads keybindings.json on the thread pool and builds the table from it (see above).
    static QCoro::Task<KeybindingsLoadOutcome> LoadKeybindings();
    // The synchronous part of LoadKeybindings for a read file; any thread.
    static KeybindingsLoadOutcome loadFrom(const KeybindingsFileRead& read);
    // Replaces the table by one built from the built-in defaults; does not write the file.
    static void SetDefaultKeybindings();
    // Adds the pairs of a file's text to the table (created when absent, not emptied). False, with the
    // table unchanged, when the text is not one object of strings.
    static bool UpdateKeybindings(QByteArrayView json);
    // Binds each pair in order: a pair with an invalid gesture text or a name the vocabulary does not
    // accept (or null) is skipped; an equal gesture bound earlier gets the later command.
    static void PopulateCustomShortcuts(KeyBindingTable& table, const std::vector<KeybindingPair>& pairs);

    // Writes the table to keybindings.json; never fails (a failed write is dropped). Nothing is written
    // while the table is absent or after a file that could not be kept. GUI thread.
    static QCoro::Task<void> UpdateKeyBindingsFile();
    // The file text of a table: members in table order, gesture text to command name.
    static QByteArray fileText(const KeyBindingTable& table);
    // The name read back from a command; "" for none.
    static QString GetFunctionNameByFunction(const CommandPtr& command);

    // True when a load met a file it could neither use nor keep a copy of: saves are skipped.
    static bool isSavingSuspended();
    // Forgets the table and the suspension (tests and a fresh start).
    static void resetState();
};

} // namespace mervane::core
