// Reading language files: the format rules, one case per row.
#include "core/Localization/LanguageSourceGenerationContext.h"
#include "core/Localization/LanguageErrors.h"

#include <QStringEncoder>

#include <gtest/gtest.h>

#include <cctype>
#include <optional>

using mervane::core::LanguageFileError;
using mervane::core::LanguageKey;
using mervane::core::LanguageSourceGenerationContext;

namespace {

// One input file and its outcome. `name` labels the row in messages and, with other characters
// replaced, becomes part of the test name.
struct ParseCase
{
    const char* name;
    QByteArray bytes;
    bool readable;
    // nullopt stands for a missing key or a null value, which differs from an empty text. Rows
    // that are not readable never use it.
    std::optional<QString> about; // expected text of About when readable
};

// GoogleTest prints parameters through this operator, so a failure shows the name of the case and
// not its bytes.
std::ostream& operator<<(std::ostream& os, const ParseCase& c)
{
    return os << c.name;
}

// For example, nested(3) gives {"Junk":[[]],"About":"A"}: one object and two arrays. About comes
// after the nested value, so reading it shows that the skip ended at the right place. `levels`
// must be at least 2, as with 1 the member would have no value.
QByteArray nested(int levels)
{
    // An unknown member whose value nests arrays; the top-level object counts as one level.
    return "{\"Junk\":" + QByteArray(levels - 1, '[') + QByteArray(levels - 1, ']') + ",\"About\":\"A\"}";
}

QByteArray encoded(QStringConverter::Encoding encoding, const QString& text)
{
    // The encoder writes a byte-order mark only when this flag is set, and the reader needs the
    // mark to recognise the UTF-16 and UTF-32 rows.
    QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
    return encoder.encode(text);
}

// {"A":"x"} in UTF-16 LE without a byte-order mark.
const QByteArray utf16WithoutMark = QByteArrayLiteral("{\0\"\0A\0\"\0:\0\"\0x\0\"\0}\0");

// The text mixes a Latin letter outside ASCII with two Chinese characters, so a wrong decoding
// shows up in About.
const QString kSample = QStringLiteral("{\"About\": \"Über \u4E2D\u6587\", \"Apply\": \"x\"}");

class ParseTable : public ::testing::TestWithParam<ParseCase>
{ };

// A file is either read completely or refused with LanguageFileError; no row accepts a partly
// filled model.
TEST_P(ParseTable, ReadsOrRejectsAsAWhole)
{
    const ParseCase& c = GetParam();
    if (!c.readable) {
        EXPECT_THROW(LanguageSourceGenerationContext::Default().readFile(c.bytes), LanguageFileError);
        return;
    }
    const auto model = LanguageSourceGenerationContext::Default().readFile(c.bytes);
    // The model is dereferenced next, so a null one has to end the test here.
    ASSERT_TRUE(model);
    EXPECT_EQ(model->About(), c.about);
}

// Some rows only make sense next to each other. A repeated key takes the later value, and a later
// null clears an earlier text, but a number is an error even when a valid text for the same key
// follows. One trailing comma is allowed, two are not. 64 levels are read and 65 refused. The two
// invalid UTF-8 bytes become one U+FFFD each; the literal is split after \xFE because the
// hexadecimal escape would otherwise swallow the B.
INSTANTIATE_TEST_SUITE_P(LanguageFile, ParseTable,
    ::testing::Values(ParseCase { "empty object", "{}", true, std::nullopt },
        ParseCase { "one key", R"({"About":"About Mervane"})", true, QStringLiteral("About Mervane") },
        ParseCase {
            "duplicate key takes the last", R"({"About":"first","About":"second"})", true, QStringLiteral("second") },
        ParseCase { "other letter case is skipped", R"({"about":"x","ABOUT":"y"})", true, std::nullopt },
        ParseCase { "nested unknown member is skipped",
            R"({"Junk":{"a":[1,{"b":[true,null,2.5]}],"c":{}},"About":"A"})", true, QStringLiteral("A") },
        ParseCase { "escaped member name", R"({"Ab\u006Fut":"x"})", true, QStringLiteral("x") },
        ParseCase { "null value is absent", R"({"About":"A","About":null})", true, std::nullopt },
        ParseCase { "empty text stays empty", R"({"About":""})", true, QStringLiteral("") },
        ParseCase { "number value", R"({"About":1})", false, std::nullopt },
        ParseCase { "boolean value", R"({"About":true})", false, std::nullopt },
        ParseCase { "object value", R"({"About":{}})", false, std::nullopt },
        ParseCase { "array value", R"({"About":["A"]})", false, std::nullopt },
        ParseCase { "wrong value before a repeat", R"({"About":1,"About":"A"})", false, std::nullopt },
        ParseCase { "trailing comma", R"({"About":"A",})", true, QStringLiteral("A") },
        ParseCase { "trailing comma in a skipped array", R"({"Junk":[1,2,],"About":"A"})", true, QStringLiteral("A") },
        ParseCase { "two commas", R"({"About":"A",,})", false, std::nullopt },
        ParseCase { "block comment", R"({/* note */"About":"A"})", false, std::nullopt },
        ParseCase { "line comment after the object", "{\"About\":\"A\"} // note", false, std::nullopt },
        ParseCase { "top-level null", "null", false, std::nullopt },
        ParseCase { "top-level array", R"(["About"])", false, std::nullopt },
        ParseCase { "top-level string", R"("About")", false, std::nullopt },
        ParseCase { "top-level number", "12", false, std::nullopt },
        ParseCase { "empty file", "", false, std::nullopt }, ParseCase { "blank file", " \n\t ", false, std::nullopt },
        ParseCase { "second object", R"({"About":"A"} {})", false, std::nullopt },
        ParseCase { "whitespace after the object", "{\"About\":\"A\"}\r\n  \n", true, QStringLiteral("A") },
        ParseCase { "unterminated object", R"({"About":"A")", false, std::nullopt },
        ParseCase { "64 levels", nested(64), true, QStringLiteral("A") },
        ParseCase { "65 levels", nested(65), false, std::nullopt },
        ParseCase { "invalid UTF-8 reads as replacement",
            "{\"About\":\"A\xFF\xFE"
            "B\"}",
            true, QStringLiteral("A\uFFFD\uFFFDB") },
        ParseCase { "UTF-8 with byte-order mark", encoded(QStringConverter::Utf8, kSample), true,
            QStringLiteral("Über \u4E2D\u6587") },
        ParseCase { "UTF-16 LE with byte-order mark", encoded(QStringConverter::Utf16LE, kSample), true,
            QStringLiteral("Über \u4E2D\u6587") },
        ParseCase { "UTF-16 BE with byte-order mark", encoded(QStringConverter::Utf16BE, kSample), true,
            QStringLiteral("Über \u4E2D\u6587") },
        ParseCase { "UTF-32 LE with byte-order mark", encoded(QStringConverter::Utf32LE, kSample), true,
            QStringLiteral("Über \u4E2D\u6587") },
        ParseCase { "UTF-16 without byte-order mark is not UTF-8", utf16WithoutMark, false, std::nullopt }),
    [](const ::testing::TestParamInfo<ParseCase>& info) {
        // GoogleTest accepts only letters, digits and underscores here, so "64 levels" becomes
        // "64_levels". Names must stay distinct after this replacement, or two tests would clash.
        std::string name;
        for (const char ch : std::string(info.param.name))
            name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

TEST(LanguageFile, FillsEveryKeyByItsExactName)
{
    // _1Star and ZoomOut are the first and last keys of the table, so an index shifted by one
    // would show at either end.
    const auto model = LanguageSourceGenerationContext::Default().readFile(
        R"({"_1Star":"1","ShowConfirmationDialogWhenPermanentlyDeletingFile":"long","ZoomOut":"out","PrevImage":"p"})");
    EXPECT_EQ(model->_1Star(), QStringLiteral("1"));
    EXPECT_EQ(model->ShowConfirmationDialogWhenPermanentlyDeletingFile(), QStringLiteral("long"));
    // Reads by key value instead of by named accessor; both have to reach the same text.
    EXPECT_EQ(model->text(LanguageKey::ZoomOut), QStringLiteral("out"));
    EXPECT_EQ(model->PrevImage(), QStringLiteral("p"));
    // PreviewMode follows PrevImage in the table and shares its first letters. It must stay absent
    // when only PrevImage is given.
    EXPECT_FALSE(model->PreviewMode().has_value());
}

TEST(LanguageFile, ReadsTheSameFromBomAndPlainUtf8)
{
    const auto plain = LanguageSourceGenerationContext::Default().readFile(kSample.toUtf8());
    const auto utf16 = LanguageSourceGenerationContext::Default().readFile(encoded(QStringConverter::Utf16LE, kSample));
    // Goes through the whole table, so keys missing from the sample must also be absent in both
    // models.
    for (std::size_t i = 0; i < mervane::core::kLanguageKeyCount; ++i) {
        const auto key = static_cast<LanguageKey>(i);
        EXPECT_EQ(plain->text(key), utf16->text(key)) << mervane::core::languageKeyName(key);
    }
}

} // namespace
