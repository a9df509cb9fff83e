/*
 * Turns the bytes of keybindings.json into pairs of gesture text and command name, and such pairs
 * back into text. Reading parses the whole document first and then copies each member into Qt
 * strings, so the result does not refer to the parsed document. Writing builds the text with the
 * shared writer and then passes over it once more to put plain plus signs back.
 */
#include "core/Keybindings/KeybindingsJson.h"

#include "core/Json/JsonDocumentReader.h"
#include "core/Json/JsonTextWriter.h"

#include <boost/json/value.hpp>

namespace mervane::core {

namespace {

// The shared writer escapes "+" as \u002B; gesture texts keep it as itself. Escape pairs are stepped
// over whole, so an escaped backslash followed by "u002B" stays as it was.
QByteArray unescapePlus(const QByteArray& text)
{
    static constexpr QByteArrayView plusEscape("\\u002B");
    QByteArray result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            result.append(text[i]);
        } else if (QByteArrayView(text).sliced(i).startsWith(plusEscape)) {
            result.append('+');
            // The escape is six characters long: five are skipped here and the loop's increment
            // takes the sixth.
            i += plusEscape.size() - 1;
        } else {
            result.append(text.mid(i, 2));
            ++i;
        }
    }
    return result;
}

} // namespace

std::optional<std::vector<KeybindingPair>> KeybindingsJson::read(QByteArrayView bytes)
{
    const std::optional<boost::json::value> document = JsonDocumentReader::parse(bytes, ByteOrderMark::Accept);
    if (!document)
        return std::nullopt;
    std::vector<KeybindingPair> pairs;
    if (document->is_null())
        return pairs;
    const boost::json::object* object = document->if_object();
    if (!object)
        return std::nullopt;
    pairs.reserve(object->size());
    for (const auto& member : *object) {
        const std::string_view key = member.key();
        KeybindingPair pair { QString::fromUtf8(key.data(), qsizetype(key.size())), std::nullopt };
        // A null value leaves commandName without a value; a number, boolean, array or object
        // rejects the whole text, the pairs gathered so far included.
        if (const boost::json::string* value = member.value().if_string())
            pair.commandName = QString::fromUtf8(value->data(), qsizetype(value->size()));
        else if (!member.value().is_null())
            return std::nullopt;
        pairs.push_back(std::move(pair));
    }
    return pairs;
}

QByteArray KeybindingsJson::write(const std::vector<std::pair<QString, QString>>& members)
{
    JsonTextWriter writer;
    writer.beginObject();
    for (const auto& [name, value] : members) {
        // Named so that the bytes outlive the view handed to the writer.
        const QByteArray utf8 = name.toUtf8();
        writer.key(std::string_view(utf8.constData(), std::size_t(utf8.size())));
        writer.stringValue(value);
    }
    writer.endObject();
    return unescapePlus(writer.text());
}

} // namespace mervane::core
