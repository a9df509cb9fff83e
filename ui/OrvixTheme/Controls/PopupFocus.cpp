#include "PopupFocus.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace mervane::ui {
namespace {

QQuickWindow* windowOf(QObject* popup)
{
    const auto* parent = popup ? qobject_cast<QQuickItem*>(popup->property("parent").value<QObject*>()) : nullptr;
    return parent ? parent->window() : nullptr;
}

bool insidePopUp(const QQuickItem* item)
{
    for (; item; item = item->parentItem()) {
        if (item->inherits("QQuickPopupItem") || item->inherits("QQuickOverlay"))
            return true;
    }
    return false;
}

} // namespace

PopupFocus::PopupFocus(QObject* parent)
    : QObject(parent)
{ }

QQuickItem* PopupFocus::holder(QObject* popup)
{
    QQuickWindow* window = windowOf(popup);
    return window ? window->activeFocusItem() : nullptr;
}

void PopupFocus::giveBack(QObject* popup, QQuickItem* item)
{
    QQuickWindow* window = windowOf(popup);
    if (!window || !item || item->window() != window || !item->isVisible() || !item->isEnabled())
        return;
    const QQuickItem* now = window->activeFocusItem();
    if (now == item)
        return;
    if (!now || (now->isAncestorOf(item) && !insidePopUp(now)))
        item->forceActiveFocus(Qt::PopupFocusReason);
}

} // namespace mervane::ui
