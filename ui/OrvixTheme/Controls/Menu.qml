pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Templates as T
import Mervane.Ui

// Every Menu (the context menus): a panel in the context-menu colour with a border of 1 and corners
// of 8 (whatever the menu's own radius), the items stacked inside a padding of 6 across and 4 down,
// their text in the medium face of the program's font. The items are the menus' own controls.
T.Menu {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding)
    margins: 0
    leftPadding: 6
    rightPadding: 6
    topPadding: 4
    bottomPadding: 4
    font.family: "Roboto"
    font.weight: Font.Medium

    // The items that actions and sub-menus add; the menu items' own look is not part of this style yet.
    delegate: Basic.MenuItem {}

    contentItem: ListView {
        implicitHeight: contentHeight
        model: control.contentModel
        // Only a menu taller than its window scrolls.
        interactive: Window.window ? contentHeight + control.topPadding + control.bottomPadding > Window.window.height
                                   : false
        clip: true
        currentIndex: control.currentIndex
    }

    background: Rectangle {
        objectName: "menuFrame"
        implicitWidth: 200
        color: Theme.ContextMenuBackgroundColor
        border.color: Theme.MainBorderColor
        border.width: 1
        radius: 8
    }
}
