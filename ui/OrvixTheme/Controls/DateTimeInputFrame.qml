pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Mervane.Ui

// The frame of a date-and-time input: its fields (numeric boxes, separators, an AM/PM toggle) are the
// frame's children, laid out left to right and centred. The framed-box look of the tool views: the
// medium face at 12 in the main text colour, the secondary background, a border of 1 with corners of
// 2, a padding of 8, at least 180 wide and 35 high, 5 of space on its left. The border turns to the
// secondary border colour under the pointer and to the accent colour while the focus is inside; a
// disabled frame keeps its own border on the disabled background; `error` (the typed parts form no
// valid date) shows the error colour, which wins over every other state.
//   backgroundColor, borderColor, foreground, error
T.Control {
    id: control

    default property alias fields: container.data
    property color backgroundColor: Theme.SecondaryBackgroundColor
    property color borderColor: Theme.MainBorderColor
    property color foreground: Theme.MainTextColor
    property bool error: false
    readonly property bool focusWithin: FocusWithin.contains(control, control.Window.activeFocusItem)

    hoverEnabled: true
    font: Qt.font({ family: "Roboto", weight: Font.Medium, pixelSize: 12 })
    padding: 8
    leftInset: 5
    leftPadding: 5 + 8
    implicitWidth: Math.max(180 + leftInset, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(35, implicitContentHeight + topPadding + bottomPadding)

    contentItem: Item {
        implicitWidth: container.implicitWidth
        implicitHeight: container.implicitHeight

        Row {
            id: container
            objectName: "PART_Container"
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    background: Rectangle {
        objectName: "border"
        radius: 2
        border.width: 1
        color: control.enabled ? control.backgroundColor : Theme.DisabledBackgroundColor
        border.color: control.error ? Theme.ErrorBrush
                    : !control.enabled ? control.borderColor
                    : control.focusWithin ? Theme.AccentColor
                    : control.hovered ? Theme.SecondaryBorderColor : control.borderColor
    }
}
