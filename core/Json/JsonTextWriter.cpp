/*
 * Builds JSON by appending to one byte buffer. A stack holds one flag per open container: its size
 * sets the indentation, its top flag tells whether a comma is due. key() and element() place the
 * comma and line break, and the value call after them only appends the value; that order is left
 * to the caller and not checked.
 */
#include "core/Json/JsonTextWriter.h"

#include <charconv>
#include <cmath>

namespace mervane::core {

namespace {

constexpr char hexDigits[] = "0123456789ABCDEF";

void appendUnicodeEscape(QByteArray& out, char16_t unit)
{
    out.append("\\u");
    out.append(hexDigits[(unit >> 12) & 0xF]);
    out.append(hexDigits[(unit >> 8) & 0xF]);
    out.append(hexDigits[(unit >> 4) & 0xF]);
    out.append(hexDigits[unit & 0xF]);
}

bool needsUnicodeEscape(char16_t unit)
{
    if (unit < 0x20 || unit > 0x7E)
        return true;
    switch (unit) {
    case u'"':
    case u'<':
    case u'>':
    case u'&':
    case u'\'':
    case u'+':
    case u'`':
        return true;
    default:
        return false;
    }
}

} // namespace

void JsonTextWriter::beginObject()
{
    m_text.append('{');
    m_hasMembers.push_back(false);
}

void JsonTextWriter::endObject()
{
    // The flag is read before the pop, and the line break comes after it, so the closing brace
    // lines up with the parent level. An object without members stays "{}".
    const bool hadMembers = !m_hasMembers.empty() && m_hasMembers.back();
    if (!m_hasMembers.empty())
        m_hasMembers.pop_back();
    if (hadMembers)
        newLine();
    m_text.append('}');
}

void JsonTextWriter::key(std::string_view name)
{
    if (!m_hasMembers.empty()) {
        if (m_hasMembers.back())
            m_text.append(',');
        m_hasMembers.back() = true;
    }
    newLine();
    m_text.append(escapeString(QString::fromUtf8(name.data(), qsizetype(name.size()))));
    m_text.append(": ");
}

void JsonTextWriter::beginArray()
{
    m_text.append('[');
    m_hasMembers.push_back(false);
}

void JsonTextWriter::endArray()
{
    const bool hadElements = !m_hasMembers.empty() && m_hasMembers.back();
    if (!m_hasMembers.empty())
        m_hasMembers.pop_back();
    if (hadElements)
        newLine();
    m_text.append(']');
}

void JsonTextWriter::element()
{
    if (!m_hasMembers.empty()) {
        if (m_hasMembers.back())
            m_text.append(',');
        m_hasMembers.back() = true;
    }
    newLine();
}

void JsonTextWriter::boolValue(bool value)
{
    m_text.append(value ? "true" : "false");
}

void JsonTextWriter::intValue(int value)
{
    m_text.append(QByteArray::number(value));
}

void JsonTextWriter::doubleValue(double value)
{
    const auto formatted = formatDouble(value);
    if (!formatted) {
        // The flag is never set back to true. The null keeps the text well formed while writing
        // goes on; writeJsonRecord then discards it.
        m_ok = false;
        m_text.append("null");
        return;
    }
    m_text.append(*formatted);
}

void JsonTextWriter::stringValue(const QString& value)
{
    if (value.isNull())
        nullValue();
    else
        m_text.append(escapeString(value));
}

void JsonTextWriter::nullValue()
{
    m_text.append("null");
}

void JsonTextWriter::newLine()
{
    m_text.append('\n');
    // The container just opened already counts, so a key in the root gets two blanks and one in a
    // nested object four.
    m_text.append(QByteArray(qsizetype(m_hasMembers.size()) * 2, ' '));
}

QByteArray JsonTextWriter::escapeString(const QString& value)
{
    QByteArray out;
    out.reserve(value.size() + 2);
    out.append('"');
    const qsizetype size = value.size();
    for (qsizetype i = 0; i < size; ++i) {
        char16_t unit = value.at(i).unicode();
        // A lone surrogate has no UTF-8 form and would make the file unreadable: write U+FFFD.
        if (QChar::isHighSurrogate(unit)) {
            if (i + 1 < size && QChar::isLowSurrogate(value.at(i + 1).unicode())) {
                appendUnicodeEscape(out, unit);
                appendUnicodeEscape(out, value.at(++i).unicode());
                continue;
            }
            unit = 0xFFFD;
        } else if (QChar::isLowSurrogate(unit)) {
            unit = 0xFFFD;
        }
        switch (unit) {
        case u'\\':
            out.append("\\\\");
            break;
        case u'\b':
            out.append("\\b");
            break;
        case u'\t':
            out.append("\\t");
            break;
        case u'\n':
            out.append("\\n");
            break;
        case u'\f':
            out.append("\\f");
            break;
        case u'\r':
            out.append("\\r");
            break;
        default:
            if (needsUnicodeEscape(unit))
                appendUnicodeEscape(out, unit);
            else
                out.append(char(unit));
        }
    }
    out.append('"');
    return out;
}

std::optional<QByteArray> JsonTextWriter::formatDouble(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    char buffer[64];
    // The shortest form of a double needs at most 24 characters, as in -2.2250738585072014e-308,
    // so the buffer suffices. No terminator is written, hence the length from result.ptr. A whole
    // value such as 5.0 becomes "5", which readDouble accepts as well.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QByteArray(buffer, result.ptr - buffer);
}

} // namespace mervane::core
