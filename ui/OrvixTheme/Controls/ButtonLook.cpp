/*
 * Works out what a button shows from its resting colours and its state. Each setter goes through
 * assign, which stores the value, reports inputChanged and runs update; a changed theme entry runs
 * update as well. update starts again from the resting values every time and lays the hover,
 * active or pressed, and focus rules over them, so leaving a state needs no undo step. lookChanged
 * is sent only when the result differs from what is shown.
 */
#include "ButtonLook.h"

#include "ui/OrvixTheme/Theme.h"

namespace mervane::ui {

ButtonLook::ButtonLook(QObject* parent)
    : QObject(parent)
    , m_foreground(Theme::instance()->color(QStringLiteral("MainTextColor")))
{
    // Palette colours are looked up by name in each update and not kept as inputs, so running
    // update again is enough to take up a new theme.
    connect(Theme::instance(), &Theme::entryChanged, this, &ButtonLook::update);
    update();
}

// The comparison keeps a binding that writes the same value from causing signals. inputChanged
// goes out before update, so a handler of it still reads the old shown values; those are announced
// by lookChanged.
template <typename T> void ButtonLook::assign(T& member, const T& value)
{
    if (member == value)
        return;
    member = value;
    Q_EMIT inputChanged();
    update();
}

void ButtonLook::setHoverClass(StyleClass::HoverClass value)
{
    assign(m_hoverClass, value);
}

void ButtonLook::setHovered(bool value)
{
    assign(m_hovered, value);
}

void ButtonLook::setPressed(bool value)
{
    assign(m_pressed, value);
}

void ButtonLook::setActive(bool value)
{
    assign(m_active, value);
}

void ButtonLook::setFocusClass(bool value)
{
    assign(m_focusClass, value);
}

void ButtonLook::setFocusWithin(bool value)
{
    assign(m_focusWithin, value);
}

void ButtonLook::setBackground(const QColor& value)
{
    assign(m_background, value);
}

void ButtonLook::setBorder(const QColor& value)
{
    assign(m_border, value);
}

void ButtonLook::setBorderWidth(double value)
{
    assign(m_borderWidth, value);
}

void ButtonLook::setForeground(const QColor& value)
{
    assign(m_foreground, value);
}

void ButtonLook::update()
{
    const Theme& theme = *Theme::instance();
    const auto key = [&](const char* name) { return theme.color(QLatin1String(name)); };
    // Working copies: the rules below must not touch the members, which hold the look to return
    // to.
    QColor background = m_background;
    QColor border = m_border;
    double borderWidth = m_borderWidth;
    QColor foreground = m_foreground;

    // The rules in order; a later rule wins for what it sets.
    if (m_hovered) {
        switch (m_hoverClass) {
        // Text on an accent fill takes the accent's text colour, which stays readable with every
        // colour set; text on a pale hover fill takes the page's.
        case StyleClass::Hover:
            background = key("AccentColor");
            border = key("AccentColor");
            foreground = key("AccentTextColor");
            break;
        case StyleClass::AccentHover:
            background = key("SecondaryAccentColor");
            border = key("SecondaryAccentColor");
            foreground = key("SecondaryAccentTextColor");
            break;
        case StyleClass::ErrorHover:
            background = key("ErrorColor");
            foreground = key("SecondaryTextColor");
            break;
        case StyleClass::AltHover:
            background = key("AltBackgroundHoverColor");
            border = key("SecondaryBorderColor");
            break;
        case StyleClass::NoBorderHover:
            background = key("BackgroundHoverColor");
            break;
        case StyleClass::NoBorderHoverAlt:
            background = key("SecondaryAccentColor");
            foreground = key("SecondaryAccentTextColor");
            break;
        case StyleClass::ForegroundHover:
            foreground = key("AccentColor");
            break;
        case StyleClass::ForegroundHoverAlt:
            background = key("AltBackgroundHoverColor");
            foreground = key("PageTextColor");
            break;
        case StyleClass::NoAnimHover:
            background = key("AccentColor");
            foreground = key("AccentTextColor");
            break;
        case StyleClass::NoHover:
        case StyleClass::IconHover: // a path icon's class; a button has no such look
            break;
        }
    }
    // Active excludes the pressed looks, so pressing the current item changes nothing. It also
    // replaces all three hover colours: an active button under the pointer with ErrorHover shows
    // the secondary accent, not the error colour.
    if (m_active) {
        background = key("SecondaryAccentColor");
        border = key("SecondaryAccentColor");
        foreground = key("SecondaryAccentTextColor");
    } else if (m_pressed && m_hoverClass == StyleClass::Hover) {
        // The border is not set here. A hovered and pressed button keeps the AccentColor border
        // from the hover rule around the SecondaryAccentColor fill; pressed without hover, it
        // keeps its own border.
        background = key("SecondaryAccentColor");
        foreground = key("SecondaryAccentTextColor");
    } else if (m_pressed && m_hoverClass == StyleClass::AltHover) {
        background = key("AltBackgroundHoverColor");
        border = key("SecondaryBorderColor");
    }
    // Comes last so that the focus border also wins over the active one. Both flags are needed: a
    // button without the focus class shows no change when focus enters it.
    if (m_focusClass && m_focusWithin) {
        border = key("AccentColor");
        borderWidth = 1;
    }

    // A theme switch can run update for many keys, most of which may not matter to this button;
    // without this check each would make the bindings read the look again. Exact comparison of the
    // width is fine, as it is copied and not calculated.
    if (background == m_shownBackground && border == m_shownBorder && borderWidth == m_shownBorderWidth
        && foreground == m_shownForeground)
        return;
    m_shownBackground = background;
    m_shownBorder = border;
    m_shownBorderWidth = borderWidth;
    m_shownForeground = foreground;
    Q_EMIT lookChanged();
}

} // namespace mervane::ui
