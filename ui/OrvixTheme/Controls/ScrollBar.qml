pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Mervane.Ui

// Every ScrollBar, in one of three looks chosen by `variant`:
//   ControlTheme.Default        a transparent strip with a filled arrow at each end and clickable
//                               page areas beside the thumb
//   ControlTheme.MainScrollbar  the same on a "WindowButtonBackgroundColor" strip, a vertical bar with
//                               a line on its left (the image view, lists and drop-downs)
//   ControlTheme.Floating       only the thumb, over the content; a press beside it does nothing
// Horizontal bars are 18 high (arrow buttons 30 x 16), vertical ones 30 wide (arrow buttons at least
// 18 high). The thumb is 16 thick and at least 18 long, in the main background colour with a
// tertiary border, the accent colour under the pointer and the secondary accent while dragged. The
// arrows take `foreground` (the accent under the pointer); arrows and page areas repeat every 55 ms.
// Set stepSize to the part of the content one arrow step moves.
T.ScrollBar {
    id: control

    property int variant: ControlTheme.Default
    property color foreground: Theme.MainTextColor
    readonly property bool floating: variant === ControlTheme.Floating
    readonly property real thickness: floating ? (horizontal ? 16 : 12) : (horizontal ? 18 : 30)
    readonly property real thumbThickness: floating ? thickness : 16
    // The length of an arrow button: its minimum width horizontally, its content (16 and a padding of
    // 2 on both sides) vertically.
    readonly property real arrowLength: floating ? 0 : horizontal ? 30 : 20
    readonly property real trackLength: (horizontal ? width : height) - 2 * arrowLength

    focusPolicy: Qt.NoFocus
    implicitWidth: horizontal ? 2 * arrowLength + Theme.ScrollBarThickness : thickness
    implicitHeight: horizontal ? thickness : 2 * arrowLength + Theme.ScrollBarThickness
    leftPadding: horizontal ? arrowLength : (thickness - thumbThickness) / 2
    rightPadding: leftPadding
    topPadding: horizontal ? (thickness - thumbThickness) / 2 : arrowLength
    bottomPadding: topPadding
    minimumSize: trackLength > 0 ? Math.min(1, Theme.ScrollBarThickness / trackLength) : 0

    // Moves by `amount` of the content, within the range.
    function moveBy(amount: real) {
        position = Math.max(0, Math.min(1 - size, position + amount))
    }
    // Steps a page toward `at` (a point of `area`), unless the thumb has reached it.
    function pageToward(area: Item, at: point, towardStart: bool) {
        const thumb = contentItem
        const p = area.mapToItem(thumb, at.x, at.y)
        const reached = horizontal ? (towardStart ? p.x >= 0 : p.x <= thumb.width)
                                   : (towardStart ? p.y >= 0 : p.y <= thumb.height)
        if (!reached)
            moveBy(towardStart ? -size : size)
    }

    contentItem: Rectangle {
        objectName: "thumb"
        z: 1
        implicitWidth: control.horizontal ? Theme.ScrollBarThickness : control.thumbThickness
        implicitHeight: control.horizontal ? control.thumbThickness : Theme.ScrollBarThickness
        color: control.pressed ? Theme.SecondaryAccentColor
             : thumbHover.hovered ? Theme.AccentColor : Theme.MainBackgroundColor
        border.color: Theme.TertiaryBorderColor
        border.width: 1

        HoverHandler {
            id: thumbHover
        }
    }

    background: Rectangle {
        objectName: "strip"
        implicitWidth: control.thickness
        implicitHeight: control.thickness
        color: control.variant === ControlTheme.MainScrollbar ? Theme.WindowButtonBackgroundColor : "transparent"

        Rectangle {
            objectName: "leftLine"
            visible: control.variant === ControlTheme.MainScrollbar && !control.horizontal
            width: 1
            height: parent.height
            color: Theme.MainBorderColor
        }
    }

    // The buttons are the bar's own children over the bar (its background and anything below the bar
    // get no presses): the page areas under the thumb, the arrows over everything.
    HoverHandler {
        cursorShape: Qt.ArrowCursor
    }
    // A press beside the thumb of a floating bar does nothing.
    MouseArea {
        anchors.fill: parent
        enabled: control.floating
    }
    ScrollBarPagePart {
        id: pageBefore
        objectName: "pageBefore"
        visible: !control.floating
        x: control.horizontal ? control.arrowLength : 0
        y: control.horizontal ? 0 : control.arrowLength
        width: control.horizontal ? Math.max(0, control.contentItem.x - x) : control.width
        height: control.horizontal ? control.height : Math.max(0, control.contentItem.y - y)
        onPaged: at => control.pageToward(pageBefore, at, true)
    }
    ScrollBarPagePart {
        id: pageAfter
        objectName: "pageAfter"
        visible: !control.floating
        x: control.horizontal ? control.contentItem.x + control.contentItem.width : 0
        y: control.horizontal ? 0 : control.contentItem.y + control.contentItem.height
        width: control.horizontal ? Math.max(0, control.width - control.arrowLength - x) : control.width
        height: control.horizontal ? control.height : Math.max(0, control.height - control.arrowLength - y)
        onPaged: at => control.pageToward(pageAfter, at, false)
    }
    ScrollBarArrowPart {
        objectName: "lineBefore"
        z: 2
        visible: !control.floating
        x: control.horizontal ? 0 : (control.width - width) / 2
        y: control.horizontal ? (control.height - height) / 2 : 0
        width: control.horizontal ? 30 : implicitWidth
        height: control.horizontal ? 16 : Math.max(Theme.ScrollBarThickness, implicitHeight)
        arrow: control.horizontal ? "FilledArrowLeftGeometry" : "FilledArrowUpGeometry"
        arrowSize: control.horizontal ? 12 : 16
        arrowColor: control.foreground
        onClicked: control.moveBy(-(control.stepSize > 0 ? control.stepSize : 0.1))
    }
    ScrollBarArrowPart {
        objectName: "lineAfter"
        z: 2
        visible: !control.floating
        x: control.horizontal ? control.width - width : (control.width - width) / 2
        y: control.horizontal ? (control.height - height) / 2 : control.height - height
        width: control.horizontal ? 30 : implicitWidth
        height: control.horizontal ? 16 : Math.max(Theme.ScrollBarThickness, implicitHeight)
        arrow: control.horizontal ? "FilledArrowRightGeometry" : "FilledArrowDownGeometry"
        arrowSize: control.horizontal ? 12 : 16
        arrowColor: control.foreground
        onClicked: control.moveBy(control.stepSize > 0 ? control.stepSize : 0.1)
    }
}
