#include "FrameLook.h"

#include "ui/OrvixTheme/Theme.h"

#include <limits>

namespace mervane::ui {

namespace {

constexpr double none = std::numeric_limits<double>::quiet_NaN();

QColor key(const char* name)
{
    return Theme::instance()->color(QLatin1String(name));
}

} // namespace

FrameLook::FrameLook(QObject* parent)
    : QObject(parent)
{
    connect(Theme::instance(), &Theme::entryChanged, this, [this] {
        if (m_frame != StyleClass::NoFrame)
            Q_EMIT lookChanged();
    });
}

void FrameLook::setFrame(StyleClass::FrameClass frame)
{
    if (m_frame == frame)
        return;
    m_frame = frame;
    Q_EMIT lookChanged();
}

QColor FrameLook::background() const
{
    switch (m_frame) {
    case StyleClass::ButtonBorder:
        return key("MainButtonBackgroundColor");
    case StyleClass::MainBtn:
        return key("SecondaryBackgroundColor");
    default:
        return QColor(Qt::transparent);
    }
}

QColor FrameLook::border() const
{
    switch (m_frame) {
    case StyleClass::ButtonBorder:
        return key("OuterBorderColor");
    case StyleClass::BorderStyle:
        return key("MainBorderColor");
    default:
        return QColor(Qt::transparent);
    }
}

double FrameLook::borderWidth() const
{
    return m_frame == StyleClass::ButtonBorder || m_frame == StyleClass::BorderStyle ? 1 : 0;
}

double FrameLook::radius() const
{
    switch (m_frame) {
    case StyleClass::ButtonBorder:
        return 4;
    case StyleClass::BorderStyle:
        return 2;
    default:
        return 0;
    }
}

double FrameLook::width() const
{
    switch (m_frame) {
    case StyleClass::ButtonBorder:
        return 147;
    case StyleClass::BorderStyle:
        return 37;
    default:
        return none;
    }
}

double FrameLook::height() const
{
    switch (m_frame) {
    case StyleClass::ButtonBorder:
        return 40;
    case StyleClass::BorderStyle:
    case StyleClass::MainBtn:
        return 35;
    default:
        return none;
    }
}

double FrameLook::leftSpace() const
{
    return m_frame == StyleClass::BorderStyle ? 7 : 0;
}

double FrameLook::padding() const
{
    return m_frame == StyleClass::MainBtn ? 10 : -1;
}

bool FrameLook::shadow() const
{
    return m_frame == StyleClass::ButtonBorder;
}

} // namespace mervane::ui
