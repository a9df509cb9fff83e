/*
 * Reads and writes the accessible name of a pop-up on the item it is drawn in, through Qt Quick's
 * private headers. Both methods reach the attached Accessible object by the same helper and differ
 * in whether it may be created.
 */
#include "PopupAccessibility.h"

#include <QQuickItem>
#include <QtQuick/private/qquickaccessibleattached_p.h>
#include <QtQuickTemplates2/private/qquickpopup_p.h>

namespace mervane::ui {
namespace {

QQuickAccessibleAttached* attachedOf(QObject* popup, bool create)
{
    // The cast yields null for a null object or another type, so callers need no check of their
    // own.
    auto* quickPopup = qobject_cast<QQuickPopup*>(popup);
    QQuickItem* item = quickPopup ? quickPopup->popupItem() : nullptr;
    if (!item)
        return nullptr;
    return qobject_cast<QQuickAccessibleAttached*>(qmlAttachedPropertiesObject<QQuickAccessibleAttached>(item, create));
}

} // namespace

PopupAccessibility::PopupAccessibility(QObject* parent)
    : QObject(parent)
{ }

void PopupAccessibility::setName(QObject* popup, const QString& name)
{
    // Creates the attached object on first use; nameOf passes false, so that reading leaves the
    // item unchanged.
    if (QQuickAccessibleAttached* attached = attachedOf(popup, true))
        attached->setName(name);
}

QString PopupAccessibility::nameOf(QObject* popup)
{
    const QQuickAccessibleAttached* attached = attachedOf(popup, false);
    return attached ? attached->name() : QString();
}

} // namespace mervane::ui
