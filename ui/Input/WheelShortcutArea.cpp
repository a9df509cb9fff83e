/*
 * Hands wheel turns to MouseShortcuts and lets its answer decide whether the event stops here or
 * travels on to items beneath.
 */
#include "ui/Input/WheelShortcutArea.h"

#include "ui/Input/WheelEvents.h"

#include <QWheelEvent>

namespace mervane::ui {

WheelShortcutArea::WheelShortcutArea(QQuickItem* parent)
    : QQuickItem(parent)
{
    setAcceptedMouseButtons(Qt::NoButton);
}

void WheelShortcutArea::wheelEvent(QWheelEvent* event)
{
    event->setAccepted(MouseShortcuts::HandlePointerWheelChanged(wheelEventInfo(*event)));
}

} // namespace mervane::ui
