// The name assistive tools read of a Qt Quick pop-up. A pop-up is read through the item it draws in,
// which a view cannot reach: the style's Popup hands its `accessibleName` here.
//
//     onAccessibleNameChanged: PopupAccessibility.setName(control, accessibleName)
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace mervane::ui {

class PopupAccessibility : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit PopupAccessibility(QObject* parent = nullptr);

    // Names the pop-up (a QQuickPopup); nothing for another object.
    Q_INVOKABLE static void setName(QObject* popup, const QString& name);
    // The name the pop-up is read by (tests).
    static QString nameOf(QObject* popup);
};

} // namespace mervane::ui
