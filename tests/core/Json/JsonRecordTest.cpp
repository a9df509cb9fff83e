/*
 * Checks how JSON text is turned into described structs and back. readJsonRecord() gives either a
 * whole record or nothing, and writeJsonRecord() gives either the whole text or nothing. The
 * sample structs cover the supported kinds of member: plain values, optional values, a nested
 * section and a base class. A table first settles which texts are readable at all; the later tests
 * look at the values read, the exact text written and the trip through both.
 */
#include "core/Json/JsonRecord.h"

#include <gtest/gtest.h>

#include <boost/describe/class.hpp>

namespace mervane::core::testrecords {

// The nested section of Sample. Its defaults are neither zero nor empty, so a member that reading
// left alone can be told from one that was reset.
struct Inner
{
    int Count = 7;
    QString Label = QStringLiteral("inner");
};
// The description has to stand in the namespace of its struct. The order of the names here must
// follow the struct, because the written text is expected in that order.
BOOST_DESCRIBE_STRUCT(Inner, (), (Count, Label))

struct Sample
{
    bool Flag = true;
    int Number = 5;
    double Ratio = 0.5;
    QString Text = QStringLiteral("default");
    std::optional<int> MaybeInt;
    // Starts with a value, unlike MaybeInt, so a test can see that a null in the text clears it
    // and that an absent key would not.
    std::optional<double> MaybeDouble = 2.5;
    std::optional<Inner> Section;
};
// A new member of Sample has to be added to this list too, and then to the expected text of the
// writing test.
BOOST_DESCRIBE_STRUCT(Sample, (), (Flag, Number, Ratio, Text, MaybeInt, MaybeDouble, Section))

struct Base
{
    int First = 1;
};
BOOST_DESCRIBE_STRUCT(Base, (), (First))

struct Derived : Base
{
    int Second = 2;
};
// The base goes into the second argument and only the struct's own members into the third; the
// inherited ones are reached through the base.
BOOST_DESCRIBE_STRUCT(Derived, (Base), (Second))

} // namespace mervane::core::testrecords

namespace {

using namespace mervane::core;
using namespace mervane::core::testrecords;

// One text and whether Sample can be read from it. The name only labels a failure.
struct ReadCase
{
    const char* name;
    const char* json;
    bool readable;
};

// One bad member rejects the whole text. Trailing commas are accepted, but comments are not. An
// int must be written without fraction or exponent, so 3.0 and 1e2 fail although they are whole,
// and 2147483648 fails for being one above the largest int. Null suits the string and the optional
// members but not a plain bool or int. The lower-case "flag" counts as an unknown key, so its
// string value is skipped and does not clash with the bool.
const ReadCase readCases[] = {
    { "empty object", "{}", true },
    { "trailing comma", R"({"Flag": false,})", true },
    { "trailing comma in section", R"({"Section": {"Count": 1,},})", true },
    { "unknown keys skipped", R"({"Other": [1, {"x": null}], "flag": "yes"})", true },
    { "empty text", "", false },
    { "white space only", "  \n", false },
    { "comment", "{ // note\n}", false },
    { "block comment", "{ /* note */ }", false },
    { "root array", "[]", false },
    { "root number", "3", false },
    { "root null", "null", false },
    { "text after root", "{} x", false },
    { "two roots", "{}{}", false },
    { "bool as string", R"({"Flag": "true"})", false },
    { "bool as number", R"({"Flag": 1})", false },
    { "bool null", R"({"Flag": null})", false },
    { "int with fraction", R"({"Number": 3.0})", false },
    { "int with exponent", R"({"Number": 1e2})", false },
    { "int above range", R"({"Number": 2147483648})", false },
    { "int below range", R"({"Number": -2147483649})", false },
    { "int huge", R"({"Number": 18446744073709551615})", false },
    { "int in quotes", R"({"Number": "3"})", false },
    { "int null", R"({"Number": null})", false },
    { "int at limits", R"({"Number": -2147483648, "Section": {"Count": 2147483647}})", true },
    { "double in quotes", R"({"Ratio": "0.5"})", false },
    { "double NaN literal", R"({"Ratio": NaN})", false },
    { "double overflowing", R"({"Ratio": 1e400})", false },
    { "double as integer", R"({"Ratio": 3})", true },
    { "string as number", R"({"Text": 3})", false },
    { "string null", R"({"Text": null})", true },
    { "optional int null", R"({"MaybeInt": null})", true },
    { "optional int fraction", R"({"MaybeInt": 1.5})", false },
    { "optional double string", R"({"MaybeDouble": "1"})", false },
    { "section null", R"({"Section": null})", true },
    { "section not object", R"({"Section": 3})", false },
    { "section with bad member", R"({"Section": {"Count": true}})", false },
    { "invalid UTF-8", "{\"Text\": \"\xC3\x28\"}", false },
    { "UTF-8 byte-order mark", "\xEF\xBB\xBF{}", false },
};

TEST(JsonRecordTest, ReadsOrRejectsWholeTexts)
{
    for (const auto& c : readCases)
        EXPECT_EQ(readJsonRecord<Sample>(QByteArrayView(c.json)).has_value(), c.readable) << c.name;
}

TEST(JsonRecordTest, ReadingStartsFromDefaultsAndSetsFoundKeys)
{
    // Flag and Ratio are absent and keep their defaults, while the null for MaybeDouble replaces
    // its default of 2.5 with no value.
    const auto record = readJsonRecord<Sample>(QByteArrayView(
        R"({"Number": -4, "Text": null, "MaybeInt": 12, "MaybeDouble": null, "Section": {"Label": "x"}})"));
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->Flag);
    EXPECT_EQ(record->Number, -4);
    EXPECT_EQ(record->Ratio, 0.5);
    EXPECT_TRUE(record->Text.isNull());
    EXPECT_EQ(record->MaybeInt, 12);
    EXPECT_FALSE(record->MaybeDouble);
    ASSERT_TRUE(record->Section);
    // The section did not exist before reading. It is created with the defaults of Inner, so Count
    // is 7 although the text gives only the label.
    EXPECT_EQ(record->Section->Count, 7);
    EXPECT_EQ(record->Section->Label, QStringLiteral("x"));
}

TEST(JsonRecordTest, KeysMatchCaseSensitively)
{
    // Neither spelling matches "Number". Both are skipped as unknown keys, so the text is still
    // readable and the default 5 stays.
    const auto record = readJsonRecord<Sample>(QByteArrayView(R"({"number": 9, "NUMBER": 8})"));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->Number, 5);
}

TEST(JsonRecordTest, EmptyStringStaysEmptyAndNotNull)
{
    const auto record = readJsonRecord<Sample>(QByteArrayView(R"({"Text": ""})"));
    ASSERT_TRUE(record);
    // A null string and an empty one are different values here: null is written as null and empty
    // as a pair of quotes, so reading must not merge them.
    EXPECT_FALSE(record->Text.isNull());
    EXPECT_TRUE(record->Text.isEmpty());
}

TEST(JsonRecordTest, ByteOrderMarkAndNullRootFollowTheOptions)
{
    // These options accept the byte-order mark and a root of null, both of which the default
    // options refuse in the table above.
    const JsonReadOptions lenient { ByteOrderMark::Accept, true };
    EXPECT_TRUE(readJsonRecord<Sample>(QByteArrayView("\xEF\xBB\xBF{\"Number\": 1}"), lenient));
    const auto nullRoot = readJsonRecord<Sample>(QByteArrayView("null"), lenient);
    ASSERT_TRUE(nullRoot);
    // A null root gives a record made of defaults only. Other roots that are not objects are still
    // refused, as the array below shows.
    EXPECT_EQ(nullRoot->Number, 5);
    EXPECT_FALSE(readJsonRecord<Sample>(QByteArrayView("[]"), lenient));

    // UTF-16 with its signature.
    const QString text = QStringLiteral("\uFEFF{\"Number\": 42}");
    // size() counts 16-bit units, so the byte length is twice that. The bytes are in the order of
    // the machine, and the leading U+FEFF lets the reader tell which order that is.
    const QByteArray utf16(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    const auto fromUtf16 = readJsonRecord<Sample>(utf16, lenient);
    ASSERT_TRUE(fromUtf16);
    EXPECT_EQ(fromUtf16->Number, 42);
}

TEST(JsonRecordTest, DepthIsLimited)
{
    // The arrays stand under an unknown key, so the limit also holds for values that are skipped.
    // With the root object this text is 71 levels deep and is refused, while the one below has 31
    // and is read.
    const QByteArray deep = "{\"Other\": " + QByteArray(70, '[') + QByteArray(70, ']') + "}";
    EXPECT_FALSE(readJsonRecord<Sample>(deep));
    const QByteArray shallow = "{\"Other\": " + QByteArray(30, '[') + QByteArray(30, ']') + "}";
    EXPECT_TRUE(readJsonRecord<Sample>(shallow));
}

TEST(JsonRecordTest, WritesEveryMemberInDeclarationOrder)
{
    Sample sample;
    // A null string must come out as null. Giving Section a value makes the nested object appear,
    // indented by two more spaces.
    sample.Text = QString();
    sample.Section = Inner {};
    const auto text = writeJsonRecord(sample);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text,
        QByteArray("{\n"
                   "  \"Flag\": true,\n"
                   "  \"Number\": 5,\n"
                   "  \"Ratio\": 0.5,\n"
                   "  \"Text\": null,\n"
                   "  \"MaybeInt\": null,\n"
                   "  \"MaybeDouble\": 2.5,\n"
                   "  \"Section\": {\n"
                   "    \"Count\": 7,\n"
                   "    \"Label\": \"inner\"\n"
                   "  }\n"
                   "}"));
}

TEST(JsonRecordTest, BaseMembersComeFirst)
{
    // The members of the base are written into the same object as those of the derived struct, not
    // into an object of their own.
    EXPECT_EQ(writeJsonRecord(Derived {}), QByteArray("{\n  \"First\": 1,\n  \"Second\": 2\n}"));
}

TEST(JsonRecordTest, WritingFailsOnNonFiniteNumbers)
{
    Sample sample;
    // JSON has no form for infinity. One such member makes the whole write fail, even inside an
    // optional, and no partial text is returned.
    sample.MaybeDouble = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(writeJsonRecord(sample));
}

TEST(JsonRecordTest, WrittenTextReadsBackEqual)
{
    Sample sample;
    sample.Flag = false;
    sample.Number = -2147483647;
    // The sum is not the double nearest to 0.3. It needs 17 digits, 0.30000000000000004, to be
    // read back exactly.
    sample.Ratio = 0.1 + 0.2;
    // Mixes characters that need escaping, a tab, a backslash, an accented letter and a character
    // outside the 16-bit range, which is stored as two units.
    sample.Text = QStringLiteral("\"<tab>\t\\ \u00E9 \U0001F600 +'`&");
    sample.MaybeInt = 3;
    // The label is null and not empty, and the last check expects it to come back as null from
    // inside the section.
    sample.Section = Inner { 9, QString() };
    const auto text = writeJsonRecord(sample);
    ASSERT_TRUE(text);
    const auto back = readJsonRecord<Sample>(*text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Flag, sample.Flag);
    EXPECT_EQ(back->Number, sample.Number);
    // An exact comparison on purpose, since a tolerance would hide a lost last digit.
    EXPECT_EQ(back->Ratio, sample.Ratio);
    EXPECT_EQ(back->Text, sample.Text);
    EXPECT_EQ(back->MaybeInt, sample.MaybeInt);
    ASSERT_TRUE(back->Section);
    EXPECT_EQ(back->Section->Count, 9);
    EXPECT_TRUE(back->Section->Label.isNull());
}

TEST(JsonRecordTest, NumbersReadBackAsTheSameValue)
{
    // Values whose shortest form the JSON library alone reads back one unit in the last place off.
    const double values[] = { 93.60603484197527, 245.03618253693546, 1852.2049849487303, 918.8801848471905, 1366.0 / 3,
        2.0 / 3, 0.1 + 0.2, 612.5, -1073.8606168778701, 4.9406564584124654e-324, 1.7976931348623157e308, 1e21,
        123456789012345680000.0 };
    for (const double value : values) {
        Sample sample;
        sample.Ratio = value;
        // The negated value goes through the optional member, so each number is tried with both
        // signs and by both kinds of double member.
        sample.MaybeDouble = -value;
        const auto text = writeJsonRecord(sample);
        ASSERT_TRUE(text) << value;
        const auto back = readJsonRecord<Sample>(*text);
        ASSERT_TRUE(back) << text->constData();
        EXPECT_EQ(back->Ratio, value) << text->constData();
        EXPECT_EQ(back->MaybeDouble, -value) << text->constData();
    }
    // Written in another form than ours: exponents in either case, a number beyond 64-bit integers.
    const std::pair<const char*, double> texts[]
        = { { R"({"Ratio": 2.5E-3})", 0.0025 }, { R"({"Ratio": 1e+2})", 100 }, { R"({"Ratio": -0.0})", -0.0 },
              { R"({"Ratio": 1e-400})", 0 }, { R"({"Ratio": 36893488147419103232})", 36893488147419103232.0 } };
    // A number too small for a double, 1e-400, is read as 0, whereas 1e400 in the table above is
    // refused. The last text is 2 to the power of 65, which no 64-bit integer holds but a double
    // holds exactly.
    for (const auto& [json, expected] : texts) {
        const auto record = readJsonRecord<Sample>(QByteArrayView(json));
        ASSERT_TRUE(record) << json;
        EXPECT_EQ(record->Ratio, expected) << json;
    }
}

} // namespace
