/*
 * Answers name and number queries from two hash tables built from the key list on first use. One
 * table finds a key by its lower-case name, the other gives the single name written for a number
 * and also decides which numbers are keys at all. Modifier names have a small list of their own.
 */
#include "core/Keybindings/KeyNames.h"

#include <QHash>

#include <array>
#include <charconv>

namespace mervane::core {

namespace {

struct KeyEntry
{
    const char* name;
    int value;
};

constexpr std::array keyEntries {
#define MERVANE_KEY(name, value) KeyEntry { #name, value },
#include "core/Keybindings/Keys.def"
#undef MERVANE_KEY
};

struct KeyLookup
{
    QHash<QString, Key> byFoldedName;
    QHash<int, QString> writtenName;

    KeyLookup()
    {
        for (const KeyEntry& entry : keyEntries) {
            const QString name = QString::fromLatin1(entry.name);
            byFoldedName.insert(name.toLower(), Key(entry.value));
            // QHash::insert replaces an existing value, so without this test the last name listed
            // for a number would be written, not the first.
            if (!writtenName.contains(entry.value))
                writtenName.insert(entry.value, name);
        }
        // The names the key-binding texts use for the numbers they share with older names.
        writtenName.insert(int(Key::Enter), QStringLiteral("Enter"));
        // Only writing changes here: byFoldedName still holds the other names for these numbers,
        // so they can still be read.
        writtenName.insert(int(Key::PageUp), QStringLiteral("PageUp"));
        writtenName.insert(int(Key::PageDown), QStringLiteral("PageDown"));
    }
};

const KeyLookup& lookup()
{
    // The language runs this initialisation once even when threads arrive together, and the tables
    // are only read afterwards, so lookups take no lock.
    static const KeyLookup instance;
    return instance;
}

bool isAsciiDigits(QStringView text)
{
    // This check also keeps out a minus sign, which from_chars would accept for an int.
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

} // namespace

std::optional<Key> KeyNames::fromName(QStringView name)
{
    const auto& byName = lookup().byFoldedName;
    const auto found = byName.constFind(name.toString().toLower());
    if (found == byName.cend())
        return std::nullopt;
    return *found;
}

std::optional<Key> KeyNames::fromNumber(QStringView text)
{
    if (!isAsciiDigits(text))
        return std::nullopt;
    const QByteArray digits = text.toLatin1();
    int value = 0;
    const auto [end, error] = std::from_chars(digits.constData(), digits.constData() + digits.size(), value);
    // A number too large for int, such as "99999999999", fails here; leading zeros pass, so "013"
    // gives 13.
    if (error != std::errc() || end != digits.constData() + digits.size())
        return std::nullopt;
    // The cast below would accept any int, so the number must first be found among the listed
    // keys.
    if (!lookup().writtenName.contains(value))
        return std::nullopt;
    return Key(value);
}

QString KeyNames::name(Key key)
{
    const auto& names = lookup().writtenName;
    const auto found = names.constFind(int(key));
    return found == names.cend() ? QString::number(int(key)) : *found;
}

std::optional<KeyModifiers> KeyNames::modifierFromName(QStringView name)
{
    // "None" gives a result with no bits set, which callers can tell from the std::nullopt of an
    // unknown name.
    static const std::array<std::pair<QStringView, KeyModifiers>, 5> modifiers { {
        { u"None", KeyModifier::None },
        { u"Alt", KeyModifier::Alt },
        { u"Control", KeyModifier::Control },
        { u"Shift", KeyModifier::Shift },
        { u"Meta", KeyModifier::Meta },
    } };
    for (const auto& [text, value] : modifiers) {
        if (name.compare(text, Qt::CaseInsensitive) == 0)
            return value;
    }
    return std::nullopt;
}

} // namespace mervane::core
