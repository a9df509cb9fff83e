// Whether the keyboard focus is inside an item: the item itself or one of its descendants holds it.
//
//     FocusWithin.contains(control, control.Window.activeFocusItem)
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

namespace mervane::ui {

class FocusWithin : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit FocusWithin(QObject* parent = nullptr);

    Q_INVOKABLE static bool contains(const QQuickItem* container, const QQuickItem* focusItem);
};

} // namespace mervane::ui
