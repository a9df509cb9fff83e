/*
 * Checks the writer from its parts up to a whole document. escapeString() and formatDouble() are
 * static and are tested on their own with tables. A writer object is then driven in the order its
 * text needs, with a key before each member's value and an end for each begin. A value that cannot
 * be written is remembered by the writer and shows in ok().
 */
#include "core/Json/JsonTextWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using mervane::core::JsonTextWriter;

namespace {

// The input is UTF-16 and the expected bytes are plain ASCII, including the surrounding quotes.
struct EscapeCase
{
    const char16_t* input;
    const char* expected;
};

const EscapeCase escapeCases[] = {
    { u"plain text 123", R"("plain text 123")" },
    { u"", R"("")" },
    { u"a\"b", R"("a\u0022b")" },
    { u"<>&'+`", R"("\u003C\u003E\u0026\u0027\u002B\u0060")" },
    { u"C:\\dir\\x", R"("C:\\dir\\x")" },
    { u"\b\t\n\f\r", R"("\b\t\n\f\r")" },
    { u"\x01\x1F\x7F", R"("\u0001\u001F\u007F")" },
    { u"caf\u00E9", R"("caf\u00E9")" },
    { u"\u4E2D\u6587", R"("\u4E2D\u6587")" },
    { u"\U0001F600", R"("\uD83D\uDE00")" },
    { u"/path/with spaces?=;#%", R"("/path/with spaces?=;#%")" },
};

TEST(JsonTextWriterTest, EscapesStrings)
{
    for (const auto& c : escapeCases) {
        const QString input = QString::fromUtf16(c.input);
        EXPECT_EQ(JsonTextWriter::escapeString(input), QByteArray(c.expected)) << input.toStdString();
    }
}

TEST(JsonTextWriterTest, LoneSurrogateIsWrittenAsReplacementCharacter)
{
    // D800 is the first half of a pair, and the "x" after it is no second half. Only the broken
    // half is replaced; the "x" must survive.
    const QString lone(QChar(char16_t(0xD800)));
    EXPECT_EQ(JsonTextWriter::escapeString(lone + QStringLiteral("x")), QByteArray(R"("\uFFFDx")"));
}

struct NumberCase
{
    double value;
    const char* expected;
};

// Whole numbers carry no decimal point, so 750 is not written as 750.0. Other values get just as
// many digits as reading them back needs: one for 0.3, but 17 for 0.1 + 0.2.
const NumberCase numberCases[] = {
    { 750, "750" },
    { 0.15, "0.15" },
    { 1.8, "1.8" },
    { 5000, "5000" },
    { 0, "0" },
    { -12.5, "-12.5" },
    { 0.3, "0.3" },
    { 1024, "1024" },
    { 0.1 + 0.2, "0.30000000000000004" },
    { 1e21, "1e+21" },
};

TEST(JsonTextWriterTest, FormatsNumbersInShortestRoundTripForm)
{
    for (const auto& c : numberCases)
        EXPECT_EQ(JsonTextWriter::formatDouble(c.value), QByteArray(c.expected)) << c.expected;
}

TEST(JsonTextWriterTest, NonFiniteNumbersCannotBeWritten)
{
    EXPECT_FALSE(JsonTextWriter::formatDouble(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(JsonTextWriter::formatDouble(std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(JsonTextWriter::formatDouble(-std::numeric_limits<double>::infinity()));

    JsonTextWriter writer;
    writer.beginObject();
    writer.key("X");
    // The call itself reports nothing, and the object can still be closed after it. The failure
    // shows only when ok() is asked, so a caller must check that before using the text.
    writer.doubleValue(std::nan(""));
    writer.endObject();
    EXPECT_FALSE(writer.ok());
}

TEST(JsonTextWriterTest, LaysOutNestedObjects)
{
    JsonTextWriter writer;
    writer.beginObject();
    writer.key("A");
    writer.intValue(1);
    writer.key("S");
    writer.beginObject();
    writer.key("B");
    writer.boolValue(true);
    writer.key("T");
    // A null string is written as null, not as an empty pair of quotes.
    writer.stringValue(QString());
    writer.endObject();
    writer.key("E");
    writer.beginObject();
    // An object without members stays on one line as {}, with no line break between the braces.
    writer.endObject();
    writer.endObject();
    EXPECT_TRUE(writer.ok());
    EXPECT_EQ(writer.text(),
        QByteArray("{\n  \"A\": 1,\n  \"S\": {\n    \"B\": true,\n    \"T\": null\n  },\n  \"E\": {}\n}"));
}

} // namespace
