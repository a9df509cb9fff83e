#include "ControlStyle.h"

#include "ui/OrvixTheme/AccessibleControl.h"

#include <QQuickStyle>

namespace mervane::ui {

QString ControlStyle::name()
{
    return QStringLiteral("Mervane.Style");
}

void ControlStyle::select()
{
    QQuickStyle::setStyle(name());
    // The style's controls read for assistive tools as they show (enabled, role, range).
    AccessibleControl::install();
}

} // namespace mervane::ui
