// The keyboard focus around the program's pop-ups (the style's pop-ups and menus, the in-window
// dialogs). When a pop-up that held the keys closes, Qt Quick hands them to the window's root item
// (or leaves them on the closing dialog), so the view that had them before (an editor's canvas, a tool
// window's frame) stops hearing its keys until it is clicked. The pop-ups note who held the keys as
// they open and give them back as soon as they close - as they start to fade out, not once they are
// gone, so the first key after the closing reaches that view however long the fade lasts - unless
// the user has put them elsewhere meanwhile.
//
//     onAboutToShow: keysBefore = PopupFocus.holder(control)
//     onAboutToHide: PopupFocus.giveBack(control, keysBefore)
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

namespace mervane::ui {

class PopupFocus : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit PopupFocus(QObject* parent = nullptr);

    // The item with the keyboard focus in the pop-up's window, or null. `popup` is a Qt Quick pop-up
    // or an item (an in-window dialog).
    Q_INVOKABLE static QQuickItem* holder(QObject* popup);
    // Gives the keys back to `item` when they now sit inside the closing `popup`, on an item around
    // `item` outside every pop-up (the window's root item, where Qt Quick puts them), or nowhere.
    Q_INVOKABLE static void giveBack(QObject* popup, QQuickItem* item);
};

} // namespace mervane::ui
