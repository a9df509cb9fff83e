pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Mervane.Ui

// A list of items (ItemDelegate tiles, or the owner's delegate) that scrolls with the main scroll
// bars where its items overflow, and with the middle button; at the end of its range the wheel passes
// on to whatever encloses it.
// `padding` (4) lies between the scroll area and the items; the frame is the list's own
// (backgroundColor, borderColor, borderWidth, radius: none by default). Disabled: half opacity.
//   model, delegate, currentIndex, orientation, itemSpacing
//   listView   the scrolling list, for owners that scroll it themselves
T.Control {
    id: control

    readonly property ListView listView: scroll.view
    property alias model: scroll.model
    property alias delegate: scroll.delegate
    property alias currentIndex: scroll.currentIndex
    property alias orientation: scroll.orientation
    property alias itemSpacing: scroll.spacing
    property color backgroundColor: "transparent"
    property color borderColor: "transparent"
    property real borderWidth: 0
    property real radius: 0

    padding: 4
    // The padding is the items' margin inside the scroll area; the scroll area fills the frame.
    leftPadding: borderWidth
    rightPadding: borderWidth
    topPadding: borderWidth
    bottomPadding: borderWidth
    opacity: enabled ? 1 : Theme.ThemeDisabledOpacity
    implicitWidth: 200
    implicitHeight: 200

    contentItem: ListScrollPart {
        id: scroll
        margin: control.padding
    }
    background: Rectangle {
        color: control.backgroundColor
        border.color: control.borderColor
        border.width: control.borderWidth
        radius: control.radius
    }
}
