// Qt key events to gesture keys: keypad against main keyboard, shifted punctuation, modifier sides.
#include "core/Keybindings/QtKeyMapping.h"
#include "core/Keybindings/KeyNames.h"

#include <gtest/gtest.h>

using namespace mervane::core;

namespace {

// One row of the table: what a Qt key event reports and the key the mapping must give for it.
struct MappingCase
{
    int qtKey;
    Qt::KeyboardModifiers modifiers;
    // Rows that do not depend on the native symbol pass 0. The modifier rows use it to tell the
    // sides apart: Qt::Key_Shift with 0xffe1 is LeftShift and with 0xffe2 is RightShift.
    quint32 nativeVirtualKey;
    Key expected;
};

// Holds no state. Each row of the table runs as its own test, so one failing row does not hide the
// others.
class QtKeys : public testing::TestWithParam<MappingCase>
{ };

// Passes the three inputs of the row through QtKeyMapping::toKey in one call, so no row depends on
// an earlier key press.
TEST_P(QtKeys, MapToTheKeyTheGestureNames)
{
    const MappingCase& c = GetParam();
    const Key key = QtKeyMapping::toKey(c.qtKey, c.modifiers, c.nativeVirtualKey);
    // The names are compared rather than the enum values, so two keys that shared a name would
    // count as equal here. The Qt key is added in hexadecimal to identify the row.
    EXPECT_EQ(KeyNames::name(key), KeyNames::name(c.expected)) << "Qt key 0x" << std::hex << c.qtKey;
}

// Short names for the modifiers that recur in the table. The one row with Ctrl spells its modifier
// out.
constexpr Qt::KeyboardModifiers none = Qt::NoModifier;
constexpr Qt::KeyboardModifiers keypad = Qt::KeypadModifier;
constexpr Qt::KeyboardModifiers shift = Qt::ShiftModifier;

// Many rows come in pairs where only the modifier differs: Key_1 is D1 plain but NumPad1 with the
// keypad modifier, and Key_Plus is Add on the keypad but OemPlus with Shift, the same key as a
// plain Key_Equal. Shifted characters go back to the key that types them, so Key_Exclam is D1 and
// Key_Asterisk is D8. F24 is the last function key with a counterpart; F25 gives None. Key_Control
// with symbol 0 falls back to the left side, while Key_AltGr and Key_Super_R give the right side
// without a symbol.
INSTANTIATE_TEST_SUITE_P(Table, QtKeys,
    testing::Values(MappingCase { Qt::Key_A, none, 0, Key::A }, MappingCase { Qt::Key_D, shift, 0, Key::D },
        MappingCase { Qt::Key_Z, Qt::ControlModifier, 0, Key::Z }, MappingCase { Qt::Key_1, none, 0, Key::D1 },
        MappingCase { Qt::Key_1, keypad, 0, Key::NumPad1 }, MappingCase { Qt::Key_0, keypad, 0, Key::NumPad0 },
        MappingCase { Qt::Key_9, none, 0, Key::D9 }, MappingCase { Qt::Key_F1, none, 0, Key::F1 },
        MappingCase { Qt::Key_F11, none, 0, Key::F11 }, MappingCase { Qt::Key_F24, none, 0, Key::F24 },
        MappingCase { Qt::Key_F25, none, 0, Key::None },
        // Keypad and main keyboard are different keys.
        MappingCase { Qt::Key_Plus, keypad, 0, Key::Add }, MappingCase { Qt::Key_Plus, shift, 0, Key::OemPlus },
        MappingCase { Qt::Key_Equal, none, 0, Key::OemPlus }, MappingCase { Qt::Key_Minus, keypad, 0, Key::Subtract },
        MappingCase { Qt::Key_Minus, none, 0, Key::OemMinus },
        MappingCase { Qt::Key_Underscore, shift, 0, Key::OemMinus },
        MappingCase { Qt::Key_Asterisk, keypad, 0, Key::Multiply }, MappingCase { Qt::Key_Asterisk, shift, 0, Key::D8 },
        MappingCase { Qt::Key_Slash, keypad, 0, Key::Divide }, MappingCase { Qt::Key_Slash, none, 0, Key::OemQuestion },
        MappingCase { Qt::Key_Period, keypad, 0, Key::Decimal },
        MappingCase { Qt::Key_Period, none, 0, Key::OemPeriod }, MappingCase { Qt::Key_Comma, none, 0, Key::OemComma },
        MappingCase { Qt::Key_Exclam, shift, 0, Key::D1 },
        MappingCase { Qt::Key_BraceLeft, shift, 0, Key::OemOpenBrackets },
        // Keys that are the same on the keypad without NumLock.
        MappingCase { Qt::Key_Enter, keypad, 0, Key::Enter }, MappingCase { Qt::Key_Return, none, 0, Key::Enter },
        MappingCase { Qt::Key_Home, keypad, 0, Key::Home }, MappingCase { Qt::Key_PageUp, none, 0, Key::PageUp },
        MappingCase { Qt::Key_PageDown, keypad, 0, Key::PageDown }, MappingCase { Qt::Key_Right, none, 0, Key::Right },
        MappingCase { Qt::Key_Clear, keypad, 0, Key::Clear }, MappingCase { Qt::Key_Escape, none, 0, Key::Escape },
        MappingCase { Qt::Key_Space, none, 0, Key::Space }, MappingCase { Qt::Key_Delete, shift, 0, Key::Delete },
        MappingCase { Qt::Key_Backtab, shift, 0, Key::Tab }, MappingCase { Qt::Key_ScrollLock, none, 0, Key::Scroll },
        MappingCase { Qt::Key_Print, none, 0, Key::Snapshot },
        // Modifier keys, left or right by the native key symbol.
        MappingCase { Qt::Key_Shift, shift, 0xffe1, Key::LeftShift },
        MappingCase { Qt::Key_Shift, shift, 0xffe2, Key::RightShift },
        MappingCase { Qt::Key_Control, none, 0, Key::LeftCtrl },
        MappingCase { Qt::Key_Control, none, 0xffe4, Key::RightCtrl },
        MappingCase { Qt::Key_Alt, none, 0xffe9, Key::LeftAlt }, MappingCase { Qt::Key_AltGr, none, 0, Key::RightAlt },
        MappingCase { Qt::Key_Meta, none, 0xffeb, Key::LWin }, MappingCase { Qt::Key_Super_R, none, 0, Key::RWin },
        MappingCase { Qt::Key_Meta, none, 0xffec, Key::RWin },
        // Keys outside the table.
        MappingCase { Qt::Key_unknown, none, 0, Key::None }, MappingCase { Qt::Key_Adiaeresis, none, 0, Key::None }));

} // namespace
