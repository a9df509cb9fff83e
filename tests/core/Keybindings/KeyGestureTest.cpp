// Reading and writing gesture texts, and the keys' names and numbers.
#include "core/Keybindings/KeyGesture.h"
#include "core/Keybindings/KeyNames.h"

#include <gtest/gtest.h>

using namespace mervane::core;

namespace {

struct GestureCase
{
    const char16_t* text;
    std::optional<KeyGesture> expected;
    const char16_t* written; // what toString gives for the parsed gesture
};

KeyGesture gesture(Key key, KeyModifiers modifiers = {})
{
    return { key, modifiers };
}

const KeyModifiers ctrl = KeyModifier::Control;
const KeyModifiers shift = KeyModifier::Shift;
const KeyModifiers alt = KeyModifier::Alt;
const KeyModifiers meta = KeyModifier::Meta;

class GestureGrammar : public testing::TestWithParam<GestureCase>
{ };

TEST_P(GestureGrammar, ReadsAndWritesBack)
{
    const GestureCase& c = GetParam();
    const std::optional<KeyGesture> parsed = KeyGesture::parse(QStringView(c.text));
    ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << QString::fromUtf16(c.text).toStdString();
    if (!parsed)
        return;
    EXPECT_EQ(int(parsed->key), int(c.expected->key)) << QString::fromUtf16(c.text).toStdString();
    EXPECT_EQ(parsed->modifiers.toInt(), c.expected->modifiers.toInt()) << QString::fromUtf16(c.text).toStdString();
    EXPECT_EQ(parsed->toString(), QString::fromUtf16(c.written));
}

INSTANTIATE_TEST_SUITE_P(Table, GestureGrammar,
    testing::Values(
        // The texts of the built-in defaults read back as themselves.
        GestureCase { u"Ctrl+Shift+S", gesture(Key::S, ctrl | shift), u"Ctrl+Shift+S" },
        GestureCase { u"Ctrl+Alt+I", gesture(Key::I, ctrl | alt), u"Ctrl+Alt+I" },
        GestureCase { u"Alt+Enter", gesture(Key::Enter, alt), u"Alt+Enter" },
        GestureCase { u"PageDown", gesture(Key::PageDown), u"PageDown" },
        GestureCase { u"Scroll", gesture(Key::Scroll), u"Scroll" },
        GestureCase { u"OemPlus", gesture(Key::OemPlus), u"OemPlus" },
        // A last segment that is a modifier leaves the gesture without a key.
        GestureCase { u"A+Ctrl", gesture(Key::None, ctrl), u"Ctrl" },
        // A "+" that would begin a segment belongs to it.
        GestureCase { u"Ctrl++", gesture(Key::OemPlus, ctrl), u"Ctrl+OemPlus" },
        GestureCase { u"+", gesture(Key::OemPlus), u"OemPlus" },
        GestureCase { u"Ctrl+-", gesture(Key::OemMinus, ctrl), u"Ctrl+OemMinus" },
        GestureCase { u"Shift+.", gesture(Key::OemPeriod, shift), u"Shift+OemPeriod" },
        GestureCase { u",", gesture(Key::OemComma), u"OemComma" },
        // A number is the key with that number, not a digit key.
        GestureCase { u"Ctrl+1", gesture(Key::Cancel, ctrl), u"Ctrl+Cancel" },
        GestureCase { u"13", gesture(Key::Escape), u"Escape" },
        GestureCase { u"Ctrl+D1", gesture(Key::D1, ctrl), u"Ctrl+D1" },
        GestureCase { u"None", gesture(Key::None), u"None" },
        GestureCase { u"Ctrl+None", gesture(Key::None, ctrl), u"Ctrl" },
        // Letter case and blanks around segments do not matter.
        GestureCase { u"ctrl + e", gesture(Key::E, ctrl), u"Ctrl+E" },
        GestureCase { u" CONTROL+pagedown ", gesture(Key::PageDown, ctrl), u"Ctrl+PageDown" },
        GestureCase { u"shift+ALT+delete", gesture(Key::Delete, shift | alt), u"Shift+Alt+Delete" },
        // Every spelling of Meta, written as "Cmd"; modifiers are written in one fixed order.
        GestureCase { u"cmd+A", gesture(Key::A, meta), u"Cmd+A" },
        GestureCase { u"Win+A", gesture(Key::A, meta), u"Cmd+A" },
        GestureCase { u"\u2318+A", gesture(Key::A, meta), u"Cmd+A" },
        GestureCase { u"meta+a", gesture(Key::A, meta), u"Cmd+A" },
        GestureCase { u"Cmd+Alt+Shift+Ctrl+X", gesture(Key::X, ctrl | shift | alt | meta), u"Ctrl+Shift+Alt+Cmd+X" },
        // Names that share a number with another are written with one name.
        GestureCase { u"Return", gesture(Key::Enter), u"Enter" },
        GestureCase { u"Prior", gesture(Key::PageUp), u"PageUp" },
        GestureCase { u"Next", gesture(Key::PageDown), u"PageDown" },
        GestureCase { u"Capital", gesture(Key::CapsLock), u"CapsLock" },
        GestureCase { u"Oem1", gesture(Key::OemSemicolon), u"OemSemicolon" },
        // Keypad and main keyboard are different keys.
        GestureCase { u"Add", gesture(Key::Add), u"Add" },
        GestureCase { u"Subtract", gesture(Key::Subtract), u"Subtract" },
        GestureCase { u"NumPad1", gesture(Key::NumPad1), u"NumPad1" },
        // Only the last segment names the key.
        GestureCase { u"A+B", gesture(Key::B), u"B" },
        // Invalid texts.
        GestureCase { u"", std::nullopt, u"" }, GestureCase { u"Esc", std::nullopt, u"" },
        GestureCase { u"Ctrl+Esc", std::nullopt, u"" }, GestureCase { u"Ctrl+", std::nullopt, u"" },
        GestureCase { u"Ctrl++A", std::nullopt, u"" }, GestureCase { u"Ctrl+ +", std::nullopt, u"" },
        GestureCase { u"Ctrl+Foo", std::nullopt, u"" }, GestureCase { u"999", std::nullopt, u"" },
        GestureCase { u"-1", std::nullopt, u"" }, GestureCase { u"   ", std::nullopt, u"" }));

TEST(KeyGesture, EqualOnlyWhenKeyAndAllModifiersAreEqual)
{
    EXPECT_EQ(gesture(Key::E, ctrl), *KeyGesture::parse(u"ctrl + e"));
    EXPECT_FALSE(gesture(Key::E, ctrl) == gesture(Key::E, ctrl | shift));
    EXPECT_FALSE(gesture(Key::Add) == gesture(Key::OemPlus));
    EXPECT_EQ(qHash(gesture(Key::Enter, alt)), qHash(*KeyGesture::parse(u"alt+return")));
}

TEST(KeyNames, ReadsEveryListedNameAndNumber)
{
    EXPECT_EQ(KeyNames::fromName(u"fnDownArrow"), Key::FnDownArrow);
    EXPECT_EQ(KeyNames::fromNumber(u"10004"), Key::FnDownArrow);
    EXPECT_EQ(KeyNames::fromNumber(u"0"), Key::None);
    EXPECT_EQ(KeyNames::fromNumber(u"173"), std::nullopt);
    EXPECT_EQ(KeyNames::fromNumber(u"1a"), std::nullopt);
    EXPECT_EQ(KeyNames::fromName(u"Esc"), std::nullopt);
    EXPECT_EQ(KeyNames::name(Key::Snapshot), QStringLiteral("Snapshot"));
    EXPECT_EQ(KeyNames::name(Key(500)), QStringLiteral("500"));
}

} // namespace
