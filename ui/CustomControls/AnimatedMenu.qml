pragma ComponentBehavior: Bound
import QtQuick
import Mervane.Ui

// AnimatedMenu: the base of the drop-up main menus. Setting isOpen fades the menu in (shown first)
// or out (hidden afterwards), 0.3 s each; every value is played in order, none dropped, so a quick
// open and close ends hidden after a full fade-in and fade-out. A new menu starts hidden.
//   isOpen (false)   whether the menu is open
//   (children)       the menu's content
Item {
    id: menu

    property bool isOpen: false

    visible: queue.shown
    opacity: 0

    MenuAnimationQueue {
        id: queue
        onFadeRequested: open => {
            fade.from = open ? 0 : 1
            fade.to = open ? 1 : 0
            fade.restart()
        }
    }
    OpacityAnimation {
        id: fade
        target: menu
        duration: 300
        onFinished: queue.fadeFinished()
    }

    onIsOpenChanged: queue.push(isOpen)
    Component.onCompleted: queue.push(isOpen)
}
