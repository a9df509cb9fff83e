// Writes indented JSON text in the layout of the program's configuration files.
//
// Layout: two blanks of indentation per level, "\n" line ends, ": " between a key and its
// value, one key per line, no line break after the closing brace of the root. Strings escape
// every character outside printable ASCII and " < > & ' + ` as \uXXXX (upper-case hex), a
// backslash as "\\" and backspace, tab, line feed, form feed and carriage return with their
// short escapes. Numbers take the shortest form that reads back as the same value; a number
// that is not finite cannot be written and marks the writer as failed.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <string_view>
#include <vector>

namespace mervane::core {

class JsonTextWriter
{
public:
    void beginObject();
    void endObject();
    // Starts a member of the current object; the value call that follows completes it.
    void key(std::string_view name);
    // An array: element() before each value; an empty array is written as "[]".
    void beginArray();
    void endArray();
    void element();

    void boolValue(bool value);
    void intValue(int value);
    void doubleValue(double value);
    // A null QString is written as null.
    void stringValue(const QString& value);
    void nullValue();

    // False once a value could not be written (a number that is not finite).
    bool ok() const { return m_ok; }
    const QByteArray& text() const { return m_text; }

    // The quoted, escaped form of a string.
    static QByteArray escapeString(const QString& value);
    // The shortest round-trip form of a number; std::nullopt when it is not finite.
    static std::optional<QByteArray> formatDouble(double value);

private:
    void newLine();

    QByteArray m_text;
    std::vector<bool> m_hasMembers;
    bool m_ok = true;
};

} // namespace mervane::core
