// The Desktop Entry rules for the values the program writes into a desktop entry or a
// mimeapps.list file: a string value has its backslashes escaped ("\\") and a leading blank written
// as "\s"; an item of a list value has its ";" escaped ("\;") as well. A value with a line break or
// any other control character is refused: no escape may turn outside text into a line of its own.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace mervane::platform {

class DesktopEntryText
{
public:
    // The value as a string value; none when it holds a control character or a line separator.
    static std::optional<QString> escapeString(const QString& value);
    // The value as one item of a list value ("a;b;"); none as above.
    static std::optional<QString> escapeListItem(const QString& value);
    // The items of a list value, their escapes undone; empty items are skipped.
    static QStringList splitList(const QString& value);
    // A key that can stand on the left of "=": not empty, no control character, "=", "[" or "]",
    // and no blank at either end.
    static bool isValidKey(const QString& key);
    // True when the text holds a control character (C0, DEL, C1) or a line or paragraph separator.
    static bool hasControlCharacter(const QString& text);
};

} // namespace mervane::platform
