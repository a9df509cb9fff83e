// The numeric text box's key filter, by key and modifiers, and as the box applies it to typed text.
#include "ui/CustomControls/NumericKeyFilter.h"

#include <gtest/gtest.h>

using namespace mervane::ui;
using Verdict = NumericKeyFilter::Verdict;

namespace {

// One row of the table below: a key press and the verdict it must get. No typed text is given,
// because verdict() decides from the key and modifiers alone.
struct KeyCase
{
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits or underscores, as GoogleTest requires.
    const char* name;
    int key;
    // Compared as a whole set in the shortcut rows: V passes with Control, but is dropped with no
    // modifier, with Alt, or with Control and Shift together. Keypad keys carry KeypadModifier, so
    // a digit must pass with that flag set too.
    Qt::KeyboardModifiers modifiers;
    Verdict expected;
};

const KeyCase keyCases[] = {
    { "Backspace", Qt::Key_Backspace, Qt::NoModifier, Verdict::Pass },
    { "Tab", Qt::Key_Tab, Qt::NoModifier, Verdict::Pass },
    { "ShiftTab", Qt::Key_Backtab, Qt::ShiftModifier, Verdict::Pass },
    { "Return", Qt::Key_Return, Qt::NoModifier, Verdict::Pass },
    { "KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier, Verdict::Pass },
    { "Escape", Qt::Key_Escape, Qt::NoModifier, Verdict::KeepFocus },
    { "Left", Qt::Key_Left, Qt::NoModifier, Verdict::Pass },
    { "Right", Qt::Key_Right, Qt::NoModifier, Verdict::Pass },
    { "Delete", Qt::Key_Delete, Qt::NoModifier, Verdict::Pass },
    { "Digit0", Qt::Key_0, Qt::NoModifier, Verdict::Pass },
    { "Digit9", Qt::Key_9, Qt::NoModifier, Verdict::Pass },
    { "KeypadDigit", Qt::Key_5, Qt::KeypadModifier, Verdict::Pass },
    { "ShiftDigit", Qt::Key_1, Qt::ShiftModifier, Verdict::Pass },
    { "AltDigit", Qt::Key_7, Qt::AltModifier, Verdict::Pass },
    { "CtrlA", Qt::Key_A, Qt::ControlModifier, Verdict::Pass },
    { "CtrlC", Qt::Key_C, Qt::ControlModifier, Verdict::Pass },
    { "CtrlV", Qt::Key_V, Qt::ControlModifier, Verdict::Pass },
    { "CtrlX", Qt::Key_X, Qt::ControlModifier, Verdict::Pass },
    { "PlainV", Qt::Key_V, Qt::NoModifier, Verdict::Drop },
    { "AltV", Qt::Key_V, Qt::AltModifier, Verdict::Drop },
    { "CtrlShiftV", Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier, Verdict::Drop },
    { "PlainA", Qt::Key_A, Qt::NoModifier, Verdict::Drop },
    { "CtrlB", Qt::Key_B, Qt::ControlModifier, Verdict::Drop },
    { "Pipe", Qt::Key_Bar, Qt::ShiftModifier, Verdict::Pass },
    { "Backslash", Qt::Key_Backslash, Qt::NoModifier, Verdict::Pass },
    { "Up", Qt::Key_Up, Qt::NoModifier, Verdict::Drop },
    { "Home", Qt::Key_Home, Qt::NoModifier, Verdict::Drop },
    { "Space", Qt::Key_Space, Qt::NoModifier, Verdict::Drop },
    { "Minus", Qt::Key_Minus, Qt::NoModifier, Verdict::Drop },
    { "Period", Qt::Key_Period, Qt::NoModifier, Verdict::Drop },
    { "Comma", Qt::Key_Comma, Qt::NoModifier, Verdict::Drop },
    { "KeypadMinus", Qt::Key_Minus, Qt::KeypadModifier, Verdict::Drop },
    { "F5", Qt::Key_F5, Qt::NoModifier, Verdict::Drop },
    { "ShiftItself", Qt::Key_Shift, Qt::ShiftModifier, Verdict::Drop },
};

class KeyVerdict : public ::testing::TestWithParam<KeyCase>
{ };

} // namespace

TEST_P(KeyVerdict, ByKeyAndModifiers)
{
    const KeyCase& c = GetParam();
    EXPECT_EQ(NumericKeyFilter::verdict(c.key, c.modifiers), c.expected);
}

INSTANTIATE_TEST_SUITE_P(NumericKeyFilter, KeyVerdict, ::testing::ValuesIn(keyCases),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// Feeds a mixed run of keys through forTextBox() and collects the text of those that pass,
// standing in for the box: 1, 2, a, 3, minus, period, comma and space leave "123".
TEST(NumericKeyFilter, TypingKeepsOnlyTheDigits)
{
    struct Typed
    {
        int key;
        QString text;
    };
    const Typed typed[] = { { Qt::Key_1, "1" }, { Qt::Key_2, "2" }, { Qt::Key_A, "a" }, { Qt::Key_3, "3" },
        { Qt::Key_Minus, "-" }, { Qt::Key_Period, "." }, { Qt::Key_Comma, "," }, { Qt::Key_Space, " " } };
    QString box;
    for (const Typed& t : typed) {
        // Only Pass lets text in; Drop and KeepFocus both leave the box as it was.
        if (NumericKeyFilter::forTextBox(t.key, Qt::NoModifier, t.text) == Verdict::Pass)
            box += t.text;
    }
    EXPECT_EQ(box, QStringLiteral("123"));
}

// forTextBox() also looks at the text a key produces, so it can differ from verdict(): Home and Up
// are Drop in the table above, yet pass here because their text is empty.
TEST(NumericKeyFilter, KeysThatTypeNothingAreLeftToTheTextBox)
{
    // Caret movement and editing shortcuts reach the box's own handling.
    EXPECT_EQ(NumericKeyFilter::forTextBox(Qt::Key_Home, Qt::NoModifier, QString()), Verdict::Pass);
    EXPECT_EQ(NumericKeyFilter::forTextBox(Qt::Key_Up, Qt::NoModifier, QString()), Verdict::Pass);
    // Control with a letter yields a control character rather than empty text (Z gives 0x1a, V
    // gives 0x16), so a check for empty text alone would not let these shortcuts through.
    EXPECT_EQ(NumericKeyFilter::forTextBox(Qt::Key_Z, Qt::ControlModifier, QStringLiteral("\x1a")), Verdict::Pass);
    EXPECT_EQ(NumericKeyFilter::forTextBox(Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16")), Verdict::Pass);
    // Alt+V types a letter on some layouts: dropped like a plain V.
    EXPECT_EQ(NumericKeyFilter::forTextBox(Qt::Key_V, Qt::AltModifier, QStringLiteral("v")), Verdict::Drop);
    // Escape also carries a control character, but must still give KeepFocus: the rule that passes
    // keys without printable text must not override it.
    EXPECT_EQ(NumericKeyFilter::forTextBox(Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b")), Verdict::KeepFocus);
}
