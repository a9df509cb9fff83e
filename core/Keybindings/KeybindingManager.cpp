/*
 * Holds the process-wide table from gestures to commands and carries it between memory and the
 * text of the key-binding file. A table is not edited once it is shared: a change copies it, edits
 * the copy and swaps the pointer under the mutex, so a reader's snapshot stays as it was. Loading
 * falls back to the default bindings when the file is missing, blank or unusable. Saving writes
 * the current table, but stops while an unusable file could not be copied aside.
 */
#include "core/Keybindings/KeybindingManager.h"

#include "core/Infrastructure/Async.h"
#include "core/Keybindings/CommandNames.h"
#include "core/Keybindings/DefaultKeybindings.h"
#include "core/Keybindings/KeysLog.h"

#include <QLoggingCategory>
#include <QMutex>
#include <QMutexLocker>
#include <QStringConverter>
#include <QStringDecoder>

#include <atomic>

namespace mervane::core {

namespace {

struct TableState
{
    QMutex mutex;
    std::shared_ptr<const KeyBindingTable> table;
    // Atomic because a load sets it on a pool thread while a save may read it elsewhere, without
    // the mutex.
    std::atomic_bool savingSuspended = false;
};

TableState& state()
{
    static TableState instance;
    return instance;
}

// True for a text that is empty or only white space, in the encoding its byte-order mark names.
bool isBlank(const QByteArray& bytes)
{
    // Without a byte-order mark the bytes are read as UTF-8. The decoder drops the mark itself, so
    // a file of just EF BB BF counts as blank.
    const auto encoding = QStringConverter::encodingForData(bytes);
    QStringDecoder decoder(encoding.value_or(QStringConverter::Utf8));
    return QString(decoder.decode(bytes)).trimmed().isEmpty();
}

KeyBindingTable defaultTable()
{
    KeyBindingTable table;
    // The defaults take the same path as a user's file; if their text could not be read, the table
    // would stay empty.
    if (const auto pairs = KeybindingsJson::read(DefaultKeybindings::text()))
        KeybindingManager::PopulateCustomShortcuts(table, *pairs);
    return table;
}

// After a file that cannot be used: keep a copy of it, or else keep it from being overwritten.
void setAsideUnusableFile(const KeybindingsFileRead& read)
{
    if (!KeybindingFunctions::keepCopyOfUnusableFile(read.path))
        state().savingSuspended = true;
}

} // namespace

std::shared_ptr<const KeyBindingTable> KeybindingManager::CustomShortcuts()
{
    TableState& s = state();
    QMutexLocker lock(&s.mutex);
    return s.table;
}

bool KeybindingManager::HasCustomShortcuts()
{
    return CustomShortcuts() != nullptr;
}

void KeybindingManager::replaceCustomShortcuts(std::shared_ptr<const KeyBindingTable> table)
{
    TableState& s = state();
    QMutexLocker lock(&s.mutex);
    s.table = std::move(table);
}

CommandPtr KeybindingManager::commandFor(const KeyGesture& gesture)
{
    // This local pointer keeps the table alive while find's pointer into it is in use, even if
    // another thread swaps the table meanwhile.
    const auto table = CustomShortcuts();
    if (!table)
        return nullptr;
    const CommandPtr* command = table->find(gesture);
    return command ? *command : nullptr;
}

void KeybindingManager::bind(const KeyGesture& gesture, CommandPtr command)
{
    TableState& s = state();
    // The lock covers both copy and swap; otherwise two changes at once could start from the same
    // table and one would be lost. With no table yet, the binding starts a new one that holds
    // nothing else.
    QMutexLocker lock(&s.mutex);
    auto changed = s.table ? std::make_shared<KeyBindingTable>(*s.table) : std::make_shared<KeyBindingTable>();
    changed->set(gesture, std::move(command));
    s.table = std::move(changed);
}

bool KeybindingManager::unbind(const KeyGesture& gesture)
{
    TableState& s = state();
    QMutexLocker lock(&s.mutex);
    // Tested before copying, so an unbound gesture costs no copy and leaves the current table in
    // place.
    if (!s.table || !s.table->contains(gesture))
        return false;
    auto changed = std::make_shared<KeyBindingTable>(*s.table);
    changed->remove(gesture);
    s.table = std::move(changed);
    return true;
}

QCoro::Task<KeybindingsLoadOutcome> KeybindingManager::LoadKeybindings()
{
    // The task is a named variable: GCC 12 destroys temporaries of a co_await expression twice.
    QCoro::Task<KeybindingsLoadOutcome> loading
        = runOnPool({}, [] { return loadFrom(KeybindingFunctions::readKeyBindingsFile()); });
    co_return co_await loading;
}

KeybindingsLoadOutcome KeybindingManager::loadFrom(const KeybindingsFileRead& read)
{
    switch (read.status) {
    case KeybindingsFileRead::Status::Missing:
        SetDefaultKeybindings();
        return KeybindingsLoadOutcome::Defaults;
    case KeybindingsFileRead::Status::Unreadable:
        qCDebug(lcKeys) << "cannot read" << read.path << "- using the default key bindings";
        setAsideUnusableFile(read);
        SetDefaultKeybindings();
        return KeybindingsLoadOutcome::DefaultsForUnusableFile;
    case KeybindingsFileRead::Status::Read:
        break;
    }
    // Must come before the parse, so that a blank file simply means defaults and is neither copied
    // aside nor able to suspend saving.
    if (isBlank(read.bytes)) {
        SetDefaultKeybindings();
        return KeybindingsLoadOutcome::Defaults;
    }
    if (UpdateKeybindings(read.bytes))
        return KeybindingsLoadOutcome::FromFile;
    qCDebug(lcKeys) << read.path << "holds no key bindings - using the default key bindings";
    setAsideUnusableFile(read);
    SetDefaultKeybindings();
    return KeybindingsLoadOutcome::DefaultsForUnusableFile;
}

void KeybindingManager::SetDefaultKeybindings()
{
    // Replaces the whole table, unlike UpdateKeybindings, so earlier bindings do not survive.
    replaceCustomShortcuts(std::make_shared<const KeyBindingTable>(defaultTable()));
}

bool KeybindingManager::UpdateKeybindings(QByteArrayView json)
{
    // Parsed before the lock is taken, so a text that cannot be read leaves the table untouched
    // and no one waits for the parse.
    const std::optional<std::vector<KeybindingPair>> pairs = KeybindingsJson::read(json);
    if (!pairs)
        return false;
    TableState& s = state();
    QMutexLocker lock(&s.mutex);
    // The pairs are laid over the current bindings: if Ctrl+S is bound and the text names only
    // Alt+Enter, both are bound afterwards. The result is true even when every pair is skipped.
    auto changed = s.table ? std::make_shared<KeyBindingTable>(*s.table) : std::make_shared<KeyBindingTable>();
    PopulateCustomShortcuts(*changed, *pairs);
    s.table = std::move(changed);
    return true;
}

void KeybindingManager::PopulateCustomShortcuts(KeyBindingTable& table, const std::vector<KeybindingPair>& pairs)
{
    for (const KeybindingPair& pair : pairs) {
        const std::optional<KeyGesture> gesture = KeyGesture::parse(pair.gestureText);
        // Bad pairs are skipped one by one, so a single unknown gesture or command does not cost
        // the rest.
        if (!gesture || !pair.commandName)
            continue;
        CommandPtr command = CommandNames::resolve(*pair.commandName);
        if (!command)
            continue;
        // Texts that parse to the same gesture, such as "Ctrl+S" and "ctrl+s", share one entry:
        // the later command wins but keeps the earlier place.
        table.set(*gesture, std::move(command));
    }
}

QCoro::Task<void> KeybindingManager::UpdateKeyBindingsFile()
{
    // The text is made from this snapshot before the first suspension, so bindings changed during
    // the write need another save.
    const auto table = CustomShortcuts();
    if (!table || isSavingSuspended())
        co_return;
    try {
        QCoro::Task<bool> saving = KeybindingFunctions::SaveKeyBindingsFile(fileText(*table));
        // The returned flag is dropped because a failed write has already been logged by the
        // worker; exceptions end in the handler below and do not reach the caller.
        co_await saving;
    } catch (const std::exception& error) {
        qCDebug(lcKeys) << "saving the key bindings failed:" << error.what();
    }
}

QByteArray KeybindingManager::fileText(const KeyBindingTable& table)
{
    std::vector<std::pair<QString, QString>> members;
    for (const auto& [gesture, command] : table.entries())
        members.emplace_back(gesture.toString(), GetFunctionNameByFunction(command));
    return KeybindingsJson::write(members);
}

QString KeybindingManager::GetFunctionNameByFunction(const CommandPtr& command)
{
    // bind accepts a null command, so the table can hold one; it gets a null string here.
    return command ? command->Name() : QString();
}

bool KeybindingManager::isSavingSuspended()
{
    return state().savingSuspended;
}

void KeybindingManager::resetState()
{
    // Back to the state before the first load: no table at all, which differs from an empty one in
    // HasCustomShortcuts.
    replaceCustomShortcuts(nullptr);
    state().savingSuspended = false;
}

} // namespace mervane::core
