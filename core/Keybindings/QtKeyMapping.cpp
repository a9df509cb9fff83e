/*
 * Translates one Qt key code, with its modifiers and native key symbol, into the key that gestures
 * name. Letters, digits and function keys are worked out by their distance from the start of their
 * range. Other keys are looked up in hash tables filled once from the rows: first the table for
 * the place the key sits on, the keypad or the main keyboard, then the one for keys whose place
 * does not matter. Modifier keys found there may then be turned into their right-hand form.
 */
#include "core/Keybindings/QtKeyMapping.h"

#include <QHash>

#include <array>

namespace mervane::core {

namespace {

// Tells apart keys that share a Qt code. Qt::Key_Plus has a Keypad row giving Add and a
// MainKeyboard row giving OemPlus; a row marked Anywhere holds for both places.
enum class Placement { Anywhere, MainKeyboard, Keypad };

// One line of the mapping. Several Qt codes may lead to the same key, as Key_Equal and Key_Plus do
// on the main keyboard, but a code should appear only once per placement.
struct Row
{
    int qtKey;
    Placement placement;
    Key key;
};

constexpr Placement anyPlace = Placement::Anywhere;
constexpr Placement mainKeys = Placement::MainKeyboard;
constexpr Placement keypadKeys = Placement::Keypad;

// Rows for keys that are not letters, digits or function keys (those follow below by range).
constexpr std::array rows {
    Row { Qt::Key_Escape, anyPlace, Key::Escape },
    Row { Qt::Key_Tab, anyPlace, Key::Tab },
    Row { Qt::Key_Backtab, anyPlace, Key::Tab },
    Row { Qt::Key_Backspace, anyPlace, Key::Back },
    Row { Qt::Key_Return, anyPlace, Key::Enter },
    Row { Qt::Key_Enter, anyPlace, Key::Enter },
    Row { Qt::Key_Insert, anyPlace, Key::Insert },
    Row { Qt::Key_Delete, anyPlace, Key::Delete },
    Row { Qt::Key_Pause, anyPlace, Key::Pause },
    Row { Qt::Key_Print, anyPlace, Key::Snapshot },
    Row { Qt::Key_SysReq, anyPlace, Key::Snapshot },
    Row { Qt::Key_Clear, anyPlace, Key::Clear },
    Row { Qt::Key_Home, anyPlace, Key::Home },
    Row { Qt::Key_End, anyPlace, Key::End },
    Row { Qt::Key_Left, anyPlace, Key::Left },
    Row { Qt::Key_Up, anyPlace, Key::Up },
    Row { Qt::Key_Right, anyPlace, Key::Right },
    Row { Qt::Key_Down, anyPlace, Key::Down },
    Row { Qt::Key_PageUp, anyPlace, Key::PageUp },
    Row { Qt::Key_PageDown, anyPlace, Key::PageDown },
    Row { Qt::Key_Shift, anyPlace, Key::LeftShift },
    Row { Qt::Key_Control, anyPlace, Key::LeftCtrl },
    Row { Qt::Key_Meta, anyPlace, Key::LWin },
    Row { Qt::Key_Super_L, anyPlace, Key::LWin },
    Row { Qt::Key_Super_R, anyPlace, Key::RWin },
    Row { Qt::Key_Alt, anyPlace, Key::LeftAlt },
    Row { Qt::Key_AltGr, anyPlace, Key::RightAlt },
    Row { Qt::Key_CapsLock, anyPlace, Key::CapsLock },
    Row { Qt::Key_NumLock, anyPlace, Key::NumLock },
    Row { Qt::Key_ScrollLock, anyPlace, Key::Scroll },
    Row { Qt::Key_Menu, anyPlace, Key::Apps },
    Row { Qt::Key_Help, anyPlace, Key::Help },
    Row { Qt::Key_Space, anyPlace, Key::Space },
    Row { Qt::Key_Cancel, anyPlace, Key::Cancel },
    Row { Qt::Key_Select, anyPlace, Key::Select },
    Row { Qt::Key_Execute, anyPlace, Key::Execute },
    Row { Qt::Key_Sleep, anyPlace, Key::Sleep },
    Row { Qt::Key_Play, anyPlace, Key::Play },
    Row { Qt::Key_Zoom, anyPlace, Key::Zoom },
    // The numeric keypad.
    Row { Qt::Key_Asterisk, keypadKeys, Key::Multiply },
    Row { Qt::Key_Plus, keypadKeys, Key::Add },
    Row { Qt::Key_Minus, keypadKeys, Key::Subtract },
    Row { Qt::Key_Slash, keypadKeys, Key::Divide },
    Row { Qt::Key_Period, keypadKeys, Key::Decimal },
    Row { Qt::Key_Comma, keypadKeys, Key::Decimal },
    // Punctuation of the main keyboard, by the key it sits on (US layout for the shifted characters).
    Row { Qt::Key_Plus, mainKeys, Key::OemPlus },
    Row { Qt::Key_Equal, mainKeys, Key::OemPlus },
    Row { Qt::Key_Minus, mainKeys, Key::OemMinus },
    Row { Qt::Key_Underscore, mainKeys, Key::OemMinus },
    Row { Qt::Key_Comma, mainKeys, Key::OemComma },
    Row { Qt::Key_Less, mainKeys, Key::OemComma },
    Row { Qt::Key_Period, mainKeys, Key::OemPeriod },
    Row { Qt::Key_Greater, mainKeys, Key::OemPeriod },
    Row { Qt::Key_Semicolon, mainKeys, Key::OemSemicolon },
    Row { Qt::Key_Colon, mainKeys, Key::OemSemicolon },
    Row { Qt::Key_Slash, mainKeys, Key::OemQuestion },
    Row { Qt::Key_Question, mainKeys, Key::OemQuestion },
    Row { Qt::Key_QuoteLeft, mainKeys, Key::OemTilde },
    Row { Qt::Key_AsciiTilde, mainKeys, Key::OemTilde },
    Row { Qt::Key_BracketLeft, mainKeys, Key::OemOpenBrackets },
    Row { Qt::Key_BraceLeft, mainKeys, Key::OemOpenBrackets },
    Row { Qt::Key_Backslash, mainKeys, Key::OemPipe },
    Row { Qt::Key_Bar, mainKeys, Key::OemPipe },
    Row { Qt::Key_BracketRight, mainKeys, Key::OemCloseBrackets },
    Row { Qt::Key_BraceRight, mainKeys, Key::OemCloseBrackets },
    Row { Qt::Key_Apostrophe, mainKeys, Key::OemQuotes },
    Row { Qt::Key_QuoteDbl, mainKeys, Key::OemQuotes },
    Row { Qt::Key_Exclam, mainKeys, Key::D1 },
    Row { Qt::Key_At, mainKeys, Key::D2 },
    Row { Qt::Key_NumberSign, mainKeys, Key::D3 },
    Row { Qt::Key_Dollar, mainKeys, Key::D4 },
    Row { Qt::Key_Percent, mainKeys, Key::D5 },
    Row { Qt::Key_AsciiCircum, mainKeys, Key::D6 },
    Row { Qt::Key_Ampersand, mainKeys, Key::D7 },
    Row { Qt::Key_Asterisk, mainKeys, Key::D8 },
    Row { Qt::Key_ParenLeft, mainKeys, Key::D9 },
    Row { Qt::Key_ParenRight, mainKeys, Key::D0 },
    // Browser, media and launch keys.
    Row { Qt::Key_Back, anyPlace, Key::BrowserBack },
    Row { Qt::Key_Forward, anyPlace, Key::BrowserForward },
    Row { Qt::Key_Refresh, anyPlace, Key::BrowserRefresh },
    Row { Qt::Key_Stop, anyPlace, Key::BrowserStop },
    Row { Qt::Key_Search, anyPlace, Key::BrowserSearch },
    Row { Qt::Key_Favorites, anyPlace, Key::BrowserFavorites },
    Row { Qt::Key_HomePage, anyPlace, Key::BrowserHome },
    Row { Qt::Key_VolumeMute, anyPlace, Key::VolumeMute },
    Row { Qt::Key_VolumeDown, anyPlace, Key::VolumeDown },
    Row { Qt::Key_VolumeUp, anyPlace, Key::VolumeUp },
    Row { Qt::Key_MediaNext, anyPlace, Key::MediaNextTrack },
    Row { Qt::Key_MediaPrevious, anyPlace, Key::MediaPreviousTrack },
    Row { Qt::Key_MediaStop, anyPlace, Key::MediaStop },
    Row { Qt::Key_MediaPlay, anyPlace, Key::MediaPlayPause },
    Row { Qt::Key_MediaPause, anyPlace, Key::MediaPlayPause },
    Row { Qt::Key_MediaTogglePlayPause, anyPlace, Key::MediaPlayPause },
    Row { Qt::Key_LaunchMail, anyPlace, Key::LaunchMail },
    Row { Qt::Key_LaunchMedia, anyPlace, Key::SelectMedia },
    Row { Qt::Key_Launch0, anyPlace, Key::LaunchApplication1 },
    Row { Qt::Key_Launch1, anyPlace, Key::LaunchApplication2 },
    // Input-method keys.
    Row { Qt::Key_Kanji, anyPlace, Key::KanjiMode },
    Row { Qt::Key_Kana_Lock, anyPlace, Key::KanaMode },
    Row { Qt::Key_Hangul, anyPlace, Key::HangulMode },
    Row { Qt::Key_Hangul_Hanja, anyPlace, Key::HanjaMode },
    Row { Qt::Key_Henkan, anyPlace, Key::ImeConvert },
    Row { Qt::Key_Muhenkan, anyPlace, Key::ImeNonConvert },
};

// The rows split by placement, so that the same Qt code can have one entry in each table without a
// clash.
struct Lookup
{
    QHash<int, Key> anywhere;
    QHash<int, Key> mainKeyboard;
    QHash<int, Key> keypad;

    Lookup()
    {
        for (const Row& row : rows) {
            // Bound by reference, so that the insertion goes into the member and not into a copy.
            auto& table = row.placement == anyPlace ? anywhere : row.placement == mainKeys ? mainKeyboard : keypad;
            // QHash::insert replaces an existing value: if a code is listed twice for one
            // placement, the later row wins.
            table.insert(row.qtKey, row.key);
        }
    }
};

// The tables are built on the first call, which C++ makes thread-safe for a local static, and are
// only read afterwards.
const Lookup& lookup()
{
    static const Lookup instance;
    return instance;
}

// X11 and Wayland key symbols of the right-hand modifier keys.
constexpr quint32 shiftRight = 0xffe2;
// These symbols are compared with the native virtual key of the event. Qt::Key_Control is first
// mapped to LeftCtrl, and with the symbol 0xffe4 it becomes RightCtrl.
constexpr quint32 controlRight = 0xffe4;
constexpr quint32 metaRight = 0xffe8;
constexpr quint32 altRight = 0xffea;
constexpr quint32 superRight = 0xffec;

// Expects the left-hand key from the table and swaps it only when the native symbol names the
// right-hand one. A symbol of 0, the default of toKey, matches none of the constants, so the left
// key stays. Keys that the rows already give as right-hand ones, such as RightAlt for AltGr, pass
// through unchanged.
Key rightHandVariant(Key key, quint32 nativeVirtualKey)
{
    switch (key) {
    case Key::LeftShift:
        return nativeVirtualKey == shiftRight ? Key::RightShift : key;
    case Key::LeftCtrl:
        return nativeVirtualKey == controlRight ? Key::RightCtrl : key;
    case Key::LeftAlt:
        return nativeVirtualKey == altRight ? Key::RightAlt : key;
    case Key::LWin:
        // Two symbols count here because the rows map both Key_Meta and Key_Super_L to LWin.
        return nativeVirtualKey == superRight || nativeVirtualKey == metaRight ? Key::RWin : key;
    default:
        return key;
    }
}

} // namespace

Key QtKeyMapping::toKey(int qtKey, Qt::KeyboardModifiers modifiers, quint32 nativeVirtualKey)
{
    // Qt sets this modifier on the event for keys of the numeric keypad; it selects the digit
    // range and the table searched first.
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    // Qt reports the same code for a letter with or without Shift, so one range is enough. Key_C
    // lies 2 after Key_A and gives the key 2 after Key::A, which needs the letters of Key to be
    // consecutive and in the same order.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return Key(int(Key::A) + (qtKey - Qt::Key_A));
    // Key_7 gives NumPad0 + 7 with the keypad modifier and D0 + 7 without it, so both digit runs
    // in Key must be consecutive too.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return Key(int(keypad ? Key::NumPad0 : Key::D0) + (qtKey - Qt::Key_0));
    // Function keys above F24 miss this range and have no row, so they end as Key::None.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return Key(int(Key::F1) + (qtKey - Qt::Key_F1));

    const Lookup& l = lookup();
    // The placed table comes first. The keypad Enter has no row of its own there, so it falls
    // through to the Anywhere row and gives Key::Enter.
    const auto& placed = keypad ? l.keypad : l.mainKeyboard;
    // A miss has to be told apart from a found key, so the iterator is tested instead of taking a
    // default value.
    if (const auto found = placed.constFind(qtKey); found != placed.cend())
        return *found;
    // The right-hand variant is applied only here, since the rows of the modifier keys are all
    // placed Anywhere.
    if (const auto found = l.anywhere.constFind(qtKey); found != l.anywhere.cend())
        return rightHandVariant(*found, nativeVirtualKey);
    // Reached also by a code that has a row only for the other place: Key_Equal with the keypad
    // modifier is one.
    return Key::None;
}

} // namespace mervane::core
