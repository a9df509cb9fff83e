// The JSON form of keybindings.json.
#include "core/Keybindings/KeybindingsJson.h"

#include <gtest/gtest.h>

using namespace mervane::core;

namespace {

// Checks the step between the file's bytes and the ordered pairs of gesture text and command name,
// in both directions. Texts are not interpreted at this level: "Ctrl++" comes back as it was
// written. The read helper reports a refused text as a failure but then returns an empty list, so
// the tests check the size before they index into it.
std::vector<KeybindingPair> read(const QByteArray& text)
{
    auto pairs = KeybindingsJson::read(text);
    EXPECT_TRUE(pairs) << text.toStdString();
    return pairs.value_or(std::vector<KeybindingPair> {});
}

TEST(KeybindingsJson, ReadsPairsInOrderWithNullAndTrailingComma)
{
    const auto pairs = read("{\n  \"F1\": \"AboutWindow\",\n  \"F9\": null,\n  \"Ctrl++\": \"ZoomIn\",\n}");
    ASSERT_EQ(pairs.size(), 3u);
    EXPECT_EQ(pairs[0], (KeybindingPair { QStringLiteral("F1"), QStringLiteral("AboutWindow") }));
    EXPECT_EQ(pairs[1], (KeybindingPair { QStringLiteral("F9"), std::nullopt }));
    EXPECT_EQ(pairs[2], (KeybindingPair { QStringLiteral("Ctrl++"), QStringLiteral("ZoomIn") }));
}

TEST(KeybindingsJson, ATwiceNamedMemberKeepsItsFirstPlaceAndTheLaterValue)
{
    // The later "Last" goes into A's first place, so two pairs remain, with B still second.
    const auto pairs = read(R"({"A": "Next", "B": "Prev", "A": "Last"})");
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0], (KeybindingPair { QStringLiteral("A"), QStringLiteral("Last") }));
    EXPECT_EQ(pairs[1].gestureText, QStringLiteral("B"));
}

TEST(KeybindingsJson, NullIsAnObjectWithoutMembers)
{
    EXPECT_TRUE(read("null").empty());
    EXPECT_TRUE(read(" {} ").empty());
}

TEST(KeybindingsJson, HonoursByteOrderMarks)
{
    EXPECT_EQ(read("\xEF\xBB\xBF{\"D\": \"Next\"}").size(), 1u);
    const QString text = QStringLiteral("{\"D\": \"Next\"}");
    QByteArray utf16("\xFF\xFE");
    // QString holds two-byte units in the machine's own byte order, so they match the mark FF FE
    // on a little-endian machine.
    utf16.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    const auto pairs = read(utf16);
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0].commandName, QStringLiteral("Next"));
}

TEST(KeybindingsJson, RejectsWhatIsNoObjectOfStrings)
{
    for (const char* text : { "{\"A\": \"Next\" // comment\n}", "{\"A\": \"Next\" /* c */}", "{\"A\": 1}",
             "{\"A\": true}", "{\"A\": [\"Next\"]}", "{\"A\": {}}", "[\"A\"]", "\"A\"", "12", "{\"A\": \"Next\"",
             "{\"A\": \"Next\"} {}", "{\"A\": \"Next\",,}" }) {
        EXPECT_FALSE(KeybindingsJson::read(QByteArray(text))) << text;
    }
}

TEST(KeybindingsJson, WritesTheFileLayout)
{
    EXPECT_EQ(KeybindingsJson::write({}), QByteArray("{}"));
    EXPECT_EQ(KeybindingsJson::write({ { QStringLiteral("Ctrl+OemPlus"), QStringLiteral("ZoomIn") },
                  { QStringLiteral("Alt+Enter"), QStringLiteral("Fullscreen") } }),
        QByteArray("{\n  \"Ctrl+OemPlus\": \"ZoomIn\",\n  \"Alt+Enter\": \"Fullscreen\"\n}"));
}

TEST(KeybindingsJson, NeverWritesAnEscapedPlusButKeepsOtherEscapes)
{
    const QByteArray text = KeybindingsJson::write({ { QStringLiteral("Ctrl+Shift+S"), QStringLiteral("a\\u002B+") } });
    EXPECT_FALSE(text.contains("\\u002B\""));
    EXPECT_EQ(text, QByteArray("{\n  \"Ctrl+Shift+S\": \"a\\\\u002B+\"\n}"));
    const auto pairs = read(text);
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0].commandName, QStringLiteral("a\\u002B+"));
}

} // namespace
