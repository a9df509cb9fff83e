// Tells assistive tools that the enabled state they read of an item changed: its own `enabled`, or
// for a split button the `primaryEnabled` of its main half. Lives as long as the item's accessible
// interface (AccessibleControl).
#pragma once

#include <QObject>

class QQuickItem;

namespace mervane::ui {

class EnabledStateRelay : public QObject
{
    Q_OBJECT

public:
    // The property of a split button that turns its main half off.
    static constexpr const char* primaryEnabledName = "primaryEnabled";

    explicit EnabledStateRelay(QQuickItem* item);

public Q_SLOTS:
    void announce();

private:
    QQuickItem* m_item;
};

} // namespace mervane::ui
