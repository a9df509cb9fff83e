#include "ButtonLook.h"

#include "ui/OrvixTheme/Theme.h"

namespace mervane::ui {

ButtonLook::ButtonLook(QObject* parent)
    : QObject(parent)
    , m_foreground(Theme::instance()->color(QStringLiteral("MainTextColor")))
{
    connect(Theme::instance(), &Theme::entryChanged, this, &ButtonLook::update);
    update();
}

template <typename T> void ButtonLook::assign(T& member, const T& value)
{
    if (member == value)
        return;
    member = value;
    Q_EMIT inputChanged();
    update();
}

void ButtonLook::setHoverClass(const QString& value)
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
    QColor background = m_background;
    QColor border = m_border;
    double borderWidth = m_borderWidth;
    QColor foreground = m_foreground;

    // The rules in order; a later rule wins for what it sets.
    if (m_hovered) {
        const QString& c = m_hoverClass;
        if (c == QLatin1String("hover")) {
            background = key("AccentColor");
            border = key("AccentColor");
            foreground = key("SecondaryTextColor");
        } else if (c == QLatin1String("accentHover")) {
            background = key("SecondaryAccentColor");
            border = key("SecondaryAccentColor");
            foreground = QColor(Qt::white);
        } else if (c == QLatin1String("errorHover")) {
            background = key("ErrorColor");
            foreground = key("SecondaryTextColor");
        } else if (c == QLatin1String("altHover")) {
            background = key("AltBackgroundHoverColor");
            border = key("SecondaryBorderColor");
        } else if (c == QLatin1String("noBorderHover")) {
            background = key("BackgroundHoverColor");
        } else if (c == QLatin1String("noBorderHoverAlt")) {
            background = key("SecondaryAccentColor");
            foreground = key("SecondaryTextColor");
        } else if (c == QLatin1String("foregroundHover")) {
            foreground = key("AccentColor");
        } else if (c == QLatin1String("foregroundHoverAlt")) {
            background = key("AltBackgroundHoverColor");
            foreground = key("SecondaryTextColor");
        } else if (c == QLatin1String("noAnimHover")) {
            background = key("AccentColor");
            foreground = key("MainTextColor");
        }
    }
    if (m_active) {
        background = key("SecondaryAccentColor");
        border = key("SecondaryAccentColor");
    } else if (m_pressed && m_hoverClass == QLatin1String("hover")) {
        background = key("SecondaryAccentColor");
    } else if (m_pressed && m_hoverClass == QLatin1String("altHover")) {
        background = key("AltBackgroundHoverColor");
        border = key("SecondaryBorderColor");
    }
    if (m_focusClass && m_focusWithin) {
        border = key("AccentColor");
        borderWidth = 1;
    }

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
