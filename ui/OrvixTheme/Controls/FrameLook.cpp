/*
 * Turns a set of frame flags into the colours, sizes and spacing of a button. Nothing is cached:
 * each getter tests the flags again and takes its colours from the theme when called. One signal,
 * lookChanged, covers every property, so bindings are read again after a new frame or a theme
 * change.
 */
#include "FrameLook.h"

#include "ui/OrvixTheme/Theme.h"

#include <limits>

namespace mervane::ui {

namespace {

// NaN compares unequal even to itself, so a reader must test for it with isNaN and not with ==.
constexpr double none = std::numeric_limits<double>::quiet_NaN();

QColor key(const char* name)
{
    return Theme::instance()->color(QLatin1String(name));
}

} // namespace

FrameLook::FrameLook(QObject* parent)
    : QObject(parent)
{
    // Colours are read live, so bindings only need telling to read again. With no frame the
    // getters return no theme colour, and the signal is spared. Passing `this` as context ends the
    // connection with this object.
    connect(Theme::instance(), &Theme::entryChanged, this, [this] {
        if (m_frame != StyleClass::NoFrame)
            Q_EMIT lookChanged();
    });
}

void FrameLook::setFrame(StyleClass::FrameClasses frame)
{
    if (m_frame == frame)
        return;
    m_frame = frame;
    Q_EMIT lookChanged();
}

QColor FrameLook::background() const
{
    // The order of the tests is the precedence: the class that wins is tested first and returns.
    if (has(StyleClass::MainBtn))
        return key("SecondaryBackgroundColor");
    if (has(StyleClass::ButtonBorder))
        return key("MainButtonBackgroundColor");
    return QColor(Qt::transparent);
}

QColor FrameLook::border() const
{
    if (has(StyleClass::BorderStyle))
        return key("MainBorderColor");
    if (has(StyleClass::ButtonBorder))
        return key("OuterBorderColor");
    return QColor(Qt::transparent);
}

double FrameLook::borderWidth() const
{
    return has(StyleClass::ButtonBorder) || has(StyleClass::BorderStyle) ? 1 : 0;
}

double FrameLook::radius() const
{
    if (has(StyleClass::BorderStyle))
        return 2;
    if (has(StyleClass::ButtonBorder))
        return 4;
    return 0;
}

double FrameLook::width() const
{
    // MainBtn comes first to cancel a fixed width. ButtonBorder | MainBtn gives NaN here, not 147,
    // and a height of 35, not 40, yet keeps the corners of 4 and the shadow.
    if (has(StyleClass::MainBtn))
        return none;
    if (has(StyleClass::BorderStyle))
        return 37;
    if (has(StyleClass::ButtonBorder))
        return 147;
    return none;
}

double FrameLook::height() const
{
    if (has(StyleClass::MainBtn) || has(StyleClass::BorderStyle))
        return 35;
    if (has(StyleClass::ButtonBorder))
        return 40;
    return none;
}

double FrameLook::leftSpace() const
{
    return has(StyleClass::BorderStyle) ? 7 : 0;
}

double FrameLook::padding() const
{
    return has(StyleClass::MainBtn) ? 10 : -1;
}

bool FrameLook::shadow() const
{
    return has(StyleClass::ButtonBorder);
}

} // namespace mervane::ui
