/*
 * Listens to an item's enabled signals and forwards them as an accessibility event. The
 * constructor makes the connections, and both lead to announce, which sends which states changed
 * and leaves the new values to be read from the item.
 */
#include "ui/OrvixTheme/EnabledStateRelay.h"

#include <QAccessible>
#include <QMetaProperty>
#include <QQuickItem>

namespace mervane::ui {

EnabledStateRelay::EnabledStateRelay(QQuickItem* item)
    : m_item(item)
{
    connect(item, &QQuickItem::enabledChanged, this, &EnabledStateRelay::announce);
    const QMetaObject* type = item->metaObject();
    // The index is -1 for an item without this property, which then has only its own enabled
    // signal.
    const int primary = type->indexOfProperty(primaryEnabledName);
    if (primary >= 0 && type->property(primary).hasNotifySignal()) {
        // A property of the item's QML type: its signal is known at run time only.
        connect(item, type->property(primary).notifySignal(), this,
            staticMetaObject.method(staticMetaObject.indexOfSlot("announce()")));
    }
}

void EnabledStateRelay::announce()
{
    if (!QAccessible::isActive())
        return;
    QAccessible::State changed;
    // True marks a state as changed, not as now set: the same event goes out for enabling and
    // disabling.
    changed.disabled = true;
    changed.focusable = true;
    QAccessibleStateChangeEvent event(m_item, changed);
    QAccessible::updateAccessibility(&event);
}

} // namespace mervane::ui
