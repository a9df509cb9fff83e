#include "ControlStyle.h"

#include <QQuickStyle>

namespace mervane::ui {

QString ControlStyle::name()
{
    return QStringLiteral("Mervane.Style");
}

void ControlStyle::select()
{
    QQuickStyle::setStyle(name());
}

} // namespace mervane::ui
