pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Mervane.Ui

// A list of items (ItemDelegate tiles, or the owner's delegate) that scrolls with the main scroll
// bars where its items overflow; at the end of its range the wheel passes on to whatever encloses it.
// `padding` (4) lies between the scroll area and the items; the frame is the list's own
// (backgroundColor, borderColor, borderWidth, radius: none by default). Disabled: half opacity.
//   model, delegate, currentIndex, orientation, itemSpacing
//   listView   the scrolling list, for owners that scroll it themselves
T.Control {
    id: control

    property alias model: list.model
    property alias delegate: list.delegate
    property alias currentIndex: list.currentIndex
    property alias orientation: list.orientation
    property alias itemSpacing: list.spacing
    readonly property ListView listView: list
    property color backgroundColor: "transparent"
    property color borderColor: "transparent"
    property real borderWidth: 0
    property real radius: 0

    padding: 4
    // The padding is the items' margin inside the scroll area, not the scroll area's.
    leftPadding: 0
    rightPadding: 0
    topPadding: 0
    bottomPadding: 0
    opacity: enabled ? 1 : Theme.ThemeDisabledOpacity
    implicitWidth: 200
    implicitHeight: 200

    contentItem: Item {
        ListView {
            id: list
            objectName: "listView"
            x: control.borderWidth
            y: control.borderWidth
            width: parent.width - 2 * control.borderWidth - (verticalBar.visible ? verticalBar.width : 0)
            height: parent.height - 2 * control.borderWidth - (horizontalBar.visible ? horizontalBar.height : 0)
            leftMargin: control.padding
            rightMargin: control.padding
            topMargin: control.padding
            bottomMargin: control.padding
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: verticalBar
            ScrollBar.horizontal: horizontalBar
        }
        ScrollBar {
            id: verticalBar
            objectName: "verticalScrollBar"
            orientation: Qt.Vertical
            variant: ControlTheme.MainScrollbar
            visible: size < 1
            x: parent.width - control.borderWidth - width
            y: control.borderWidth
            height: list.height
            stepSize: list.contentHeight > 0 ? 16 / list.contentHeight : 0
        }
        ScrollBar {
            id: horizontalBar
            objectName: "horizontalScrollBar"
            orientation: Qt.Horizontal
            variant: ControlTheme.MainScrollbar
            visible: size < 1
            x: control.borderWidth
            y: parent.height - control.borderWidth - height
            width: list.width
            stepSize: list.contentWidth > 0 ? 16 / list.contentWidth : 0
        }
    }
    background: Rectangle {
        color: control.backgroundColor
        border.color: control.borderColor
        border.width: control.borderWidth
        radius: control.radius
    }
}
