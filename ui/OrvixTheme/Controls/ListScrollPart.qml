pragma ComponentBehavior: Bound
import QtQuick
import Mervane.Ui

// The scrolling list of the style's list box and drop-down: a list with the main scroll bars beside
// it where its items overflow, and middle-button auto-scroll with its sign. `margin` lies between the
// scroll area and the items.
AutoScrollController {
    id: scroller

    readonly property ListView view: list
    property alias model: list.model
    property alias delegate: list.delegate
    property alias currentIndex: list.currentIndex
    property alias orientation: list.orientation
    property alias spacing: list.spacing
    property real margin: 0

    extent: Qt.size(list.contentWidth + 2 * margin, list.contentHeight + 2 * margin)
    viewport: Qt.size(list.width, list.height)
    verticalScrollBarVisibility: 1
    horizontalScrollBarVisibility: 1

    onScrollBy: (dx, dy) => {
        const lastX = list.originX + list.contentWidth + margin - list.width
        const lastY = list.originY + list.contentHeight + margin - list.height
        list.contentX = Math.max(list.originX - margin, Math.min(list.contentX + dx, lastX))
        list.contentY = Math.max(list.originY - margin, Math.min(list.contentY + dy, lastY))
    }

    ListView {
        id: list
        objectName: "listView"
        width: parent.width - (verticalBar.visible ? verticalBar.width : 0)
        height: parent.height - (horizontalBar.visible ? horizontalBar.height : 0)
        leftMargin: scroller.margin
        rightMargin: scroller.margin
        topMargin: scroller.margin
        bottomMargin: scroller.margin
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
        x: parent.width - width
        height: list.height
        stepSize: list.contentHeight > 0 ? 16 / list.contentHeight : 0
    }
    ScrollBar {
        id: horizontalBar
        objectName: "horizontalScrollBar"
        orientation: Qt.Horizontal
        variant: ControlTheme.MainScrollbar
        visible: size < 1
        y: parent.height - height
        width: list.width
        stepSize: list.contentWidth > 0 ? 16 / list.contentWidth : 0
    }
    AutoScrollSign {
        x: scroller.autoScrollOrigin.x
        y: scroller.autoScrollOrigin.y
        z: 1
        visible: scroller.signVisible
        rotation: scroller.signRotation
    }
}
