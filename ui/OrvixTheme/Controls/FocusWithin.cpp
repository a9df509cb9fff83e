/*
 * Tests whether focus lies within an item by walking the item tree, counting the item itself as
 * inside.
 */
#include "FocusWithin.h"

#include <QQuickItem>

namespace mervane::ui {

FocusWithin::FocusWithin(QObject* parent)
    : QObject(parent)
{ }

bool FocusWithin::contains(const QQuickItem* container, const QQuickItem* focusItem)
{
    // A null focusItem, as when nothing in the window has focus, answers false.
    if (!container || !focusItem)
        return false;
    return container == focusItem || container->isAncestorOf(focusItem);
}

} // namespace mervane::ui
