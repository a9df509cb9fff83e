/*
 * Remembers and restores keyboard focus around a pop-up. The caller keeps the item that holder
 * returned and hands it to giveBack, which moves focus only if it has not gone to an unrelated
 * place. Both accept a pop-up or a plain item, told apart by a cast.
 */
#include "PopupFocus.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace mervane::ui {
namespace {

// What the pop-up draws in: a Qt Quick pop-up's item (its content's parent), or the dialog itself.
QQuickItem* drawnItemOf(QObject* popup)
{
    if (auto* item = qobject_cast<QQuickItem*>(popup))
        return item;
    auto* content = popup ? popup->property("contentItem").value<QQuickItem*>() : nullptr;
    return content ? content->parentItem() : nullptr;
}

QQuickWindow* windowOf(QObject* popup)
{
    if (auto* item = qobject_cast<QQuickItem*>(popup))
        return item->window();
    // A pop-up is not an item and has no window() of its own here, so the window is that of its
    // parent item.
    const auto* parent = popup ? qobject_cast<QQuickItem*>(popup->property("parent").value<QObject*>()) : nullptr;
    return parent ? parent->window() : nullptr;
}

bool insidePopUp(const QQuickItem* item)
{
    for (; item; item = item->parentItem()) {
        // Compared by class name, since these Qt classes have no public header.
        if (item->inherits("QQuickPopupItem") || item->inherits("QQuickOverlay"))
            return true;
    }
    return false;
}

bool inside(const QQuickItem* item, const QQuickItem* container)
{
    return container && (item == container || container->isAncestorOf(item));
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
    // The item may have been hidden, disabled or moved to another window while the pop-up was
    // open.
    if (!window || !item || item->window() != window || !item->isVisible() || !item->isEnabled())
        return;
    const QQuickItem* now = window->activeFocusItem();
    // An item inside the closing pop-up would lose focus again with it.
    if (now == item || inside(item, drawnItemOf(popup)))
        return;
    // Focus on an ancestor of the item counts as unclaimed, but not if that ancestor is in a
    // pop-up: there another open pop-up holds the keys.
    if (!now || inside(now, drawnItemOf(popup)) || (now->isAncestorOf(item) && !insidePopUp(now)))
        item->forceActiveFocus(Qt::PopupFocusReason);
}

} // namespace mervane::ui
