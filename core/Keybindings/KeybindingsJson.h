// The JSON form of keybindings.json: one object from gesture text to command name.
//
// Reading: the project's JSON rules (a leading byte-order mark selects the encoding, one trailing comma
// is accepted, comments are not); values are strings or null; a member name given twice keeps its first
// place and takes the later value. The literal null is an object without members.
//
// Writing: one member per line indented by two blanks, "name": "value", "\n" line ends, UTF-8 without a
// byte-order mark, no line break after the closing brace, "+" written as itself; "{}" when empty.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace mervane::core {

struct KeybindingPair
{
    QString gestureText;
    std::optional<QString> commandName; // std::nullopt for null

    friend bool operator==(const KeybindingPair&, const KeybindingPair&) = default;
};

class KeybindingsJson
{
public:
    // The pairs in the order of the object; std::nullopt when the text is not one object whose values
    // are strings or null (nor the literal null).
    static std::optional<std::vector<KeybindingPair>> read(QByteArrayView bytes);
    // The text of an object with these members, in this order.
    static QByteArray write(const std::vector<std::pair<QString, QString>>& members);
};

} // namespace mervane::core
