/*
 * Expands Commands.def into a constant table and answers name queries from it. A hash of the rows
 * accepted by name is built once, on first use; resolve() looks a name up there and then takes its
 * shared object from a cache, while the two list methods walk the table directly and so keep its
 * order.
 */
#include "core/Keybindings/CommandNames.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <array>

namespace mervane::core {

namespace {

struct CommandRow
{
    QStringView name;
    bool byName;
};

constexpr std::array commandRows {
#define MERVANE_COMMAND(name, byName) CommandRow { u## #name, byName },
#include "core/Keybindings/Commands.def"
#undef MERVANE_COMMAND
};

struct Vocabulary
{
    QHash<QString, const CommandRow*> accepted;
    // Guards only the cache. The accepted hash is not changed after the constructor, so it is read
    // without a lock, and its pointers stay valid because commandRows is static.
    QMutex cacheMutex;
    QHash<QString, CommandPtr> cache;

    Vocabulary()
    {
        for (const CommandRow& row : commandRows) {
            if (row.byName)
                accepted.insert(row.name.toString(), &row);
        }
    }
};

Vocabulary& vocabulary()
{
    static Vocabulary instance;
    return instance;
}

const CommandRow* acceptedRow(QStringView name)
{
    const auto& accepted = vocabulary().accepted;
    const auto found = accepted.constFind(name.toString());
    return found == accepted.cend() ? nullptr : *found;
}

} // namespace

CommandPtr CommandNames::resolve(QStringView name)
{
    const CommandRow* row = acceptedRow(name);
    if (!row)
        return nullptr;
    Vocabulary& v = vocabulary();
    QMutexLocker lock(&v.cacheMutex);
    // A first lookup inserts an empty slot, filled below under the same lock, so two threads
    // cannot create separate objects for one name.
    CommandPtr& slot = v.cache[row->name.toString()];
    if (!slot)
        slot = std::make_shared<const CommandObject>(row->name.toString());
    return slot;
}

bool CommandNames::isAcceptedByName(QStringView name)
{
    return acceptedRow(name) != nullptr;
}

QStringList CommandNames::allCommands()
{
    QStringList names;
    for (const CommandRow& row : commandRows)
        names.append(row.name.toString());
    return names;
}

QStringList CommandNames::acceptedNames()
{
    QStringList names;
    for (const CommandRow& row : commandRows) {
        if (row.byName)
            names.append(row.name.toString());
    }
    return names;
}

} // namespace mervane::core
