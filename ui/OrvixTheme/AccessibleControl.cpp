#include "ui/OrvixTheme/AccessibleControl.h"

#include "ui/OrvixTheme/EnabledStateRelay.h"

#include <QQuickItem>
#include <QtQuick/private/qquickaccessibleattached_p.h>
#include <QtQuick/private/qquickitem_p.h>
#include <QtQuickTemplates2/private/qquickabstractbutton_p.h>
#include <QtQuickTemplates2/private/qquickabstractbutton_p_p.h>

#include <algorithm>

namespace mervane::ui {
namespace {

QAccessibleInterface* factory(const QString&, QObject* object)
{
    if (!object || !object->isQuickItemType())
        return nullptr;
    auto* item = static_cast<QQuickItem*>(object);
    // Only items that take part in the accessible tree (Qt's own rule); pages (pop-ups' frames
    // among them) keep Qt's reading, which orders their children.
    if (!QQuickItemPrivate::get(item)->isAccessible || item->inherits("QQuickPage"))
        return nullptr;
    return new AccessibleControl(item);
}

// The button an interface reads, if it reads one.
QQuickAbstractButton* buttonOf(QQuickItem* item)
{
    return qobject_cast<QQuickAbstractButton*>(item);
}

// A button's own step to its next check state (a check box's third state, a tab that stays chosen),
// which a click's release takes before clicked().
struct CheckStep : QQuickAbstractButton
{
    static void next(QQuickAbstractButton* button) { (button->*(&CheckStep::nextCheckState))(); }
};

} // namespace

AccessibleControl::AccessibleControl(QQuickItem* item)
    : QAccessibleQuickItem(item)
    , m_relay(std::make_unique<EnabledStateRelay>(item))
{ }

AccessibleControl::~AccessibleControl() = default;

void AccessibleControl::install()
{
    // Factories installed last are asked first: Qt's own reading stays behind this one.
    QAccessible::removeFactory(&factory);
    QAccessible::installFactory(&factory);
}

QAccessible::State AccessibleControl::state() const
{
    QAccessible::State state = QAccessibleQuickItem::state();
    const QQuickItem* control = item();
    if (!control)
        return state;
    const QVariant primary = control->property(EnabledStateRelay::primaryEnabledName);
    if (!control->isEnabled() || (primary.isValid() && !primary.toBool())) {
        state.disabled = true;
        if (!control->isEnabled())
            state.focusable = false;
    }
    return state;
}

QAccessible::Role AccessibleControl::role() const
{
    const QQuickAccessibleAttached* attached = QQuickAccessibleAttached::attachedProperties(item());
    const QAccessible::Role role
        = attached && attached->role() != QAccessible::NoRole ? attached->role() : QAccessibleQuickItem::role();
    if (role != QAccessible::Button)
        return role;
    const QQuickAbstractButton* button = buttonOf(item());
    const bool toggle = (button && button->isCheckable()) || (attached && attached->checkable());
    return toggle ? QAccessible::CheckBox : role;
}

std::optional<std::pair<double, double>> AccessibleControl::range() const
{
    const QQuickItem* control = item();
    if (!control)
        return std::nullopt;
    const QVariant from = control->property("from");
    const QVariant to = control->property("to");
    bool fromNumber = false;
    bool toNumber = false;
    const double low = from.toDouble(&fromNumber);
    const double high = to.toDouble(&toNumber);
    if (!fromNumber || !toNumber)
        return std::nullopt;
    return std::pair { std::min(low, high), std::max(low, high) };
}

std::optional<double> AccessibleControl::scrollRoom() const
{
    const QQuickItem* control = item();
    if (!control || !control->inherits("QQuickScrollBar"))
        return std::nullopt;
    return std::clamp(1.0 - control->property("size").toDouble(), 0.0, 1.0);
}

QVariant AccessibleControl::currentValue() const
{
    const auto room = scrollRoom();
    if (!room)
        return QAccessibleQuickItem::currentValue();
    if (*room <= 0)
        return 0.0;
    return std::clamp(item()->property("position").toDouble() / *room * 100.0, 0.0, 100.0);
}

void AccessibleControl::setCurrentValue(const QVariant& value)
{
    const auto room = scrollRoom();
    if (!room) {
        QAccessibleQuickItem::setCurrentValue(value);
        return;
    }
    if (*room <= 0)
        return;
    item()->setProperty("position", std::clamp(value.toDouble(), 0.0, 100.0) / 100.0 * *room);
}

QVariant AccessibleControl::minimumValue() const
{
    if (scrollRoom())
        return 0.0;
    const auto bounds = range();
    return bounds ? QVariant(bounds->first) : QAccessibleQuickItem::minimumValue();
}

QVariant AccessibleControl::maximumValue() const
{
    if (const auto room = scrollRoom())
        return *room > 0 ? 100.0 : 0.0;
    const auto bounds = range();
    return bounds ? QVariant(bounds->second) : QAccessibleQuickItem::maximumValue();
}

QVariant AccessibleControl::minimumStepSize() const
{
    const auto room = scrollRoom();
    if (!room)
        return QAccessibleQuickItem::minimumStepSize();
    // An arrow's step, else a page.
    const double step = item()->property("stepSize").toDouble();
    const double part = step > 0 ? step : 1.0 - *room;
    return *room > 0 ? std::min(100.0, part / *room * 100.0) : 0.0;
}

QStringList AccessibleControl::actionNames() const
{
    QStringList names = QAccessibleQuickItem::actionNames();
    if (buttonOf(item()) && !names.contains(QAccessibleActionInterface::pressAction()))
        names.prepend(QAccessibleActionInterface::pressAction());
    // Qt lists a role's press and the markup's handler of it both.
    names.removeDuplicates();
    return names;
}

void AccessibleControl::doAction(const QString& actionName)
{
    QQuickAbstractButton* button = buttonOf(item());
    const bool press = actionName == QAccessibleActionInterface::pressAction()
        || actionName == QAccessibleActionInterface::toggleAction();
    if (!button || !press) {
        QAccessibleQuickItem::doAction(actionName);
        return;
    }
    // The markup's own handler first, as Qt does.
    if (QQuickAccessibleAttached* attached = QQuickAccessibleAttached::attachedProperties(button);
        attached && attached->doAction(actionName))
        return;
    if (!button->isEnabled())
        return;
    // As a click's release: the next check state, then the click (or the button's action).
    CheckStep::next(button);
    QQuickAbstractButtonPrivate::get(button)->trigger();
}

} // namespace mervane::ui
