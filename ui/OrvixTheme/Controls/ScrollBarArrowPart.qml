pragma ComponentBehavior: Bound
import QtQuick
import Mervane.Ui

// A line button of the style's scroll bar: a filled arrow on a transparent repeat button that steps
// the bar every 55 ms while held. The arrow takes the bar's foreground, the accent colour under the
// pointer.
RepeatButton {
    id: button

    required property string arrow
    required property real arrowSize
    required property color arrowColor

    focusPolicy: Qt.NoFocus
    // Part of its bar: assistive tools read the bar (its value), not its parts.
    Accessible.ignored: true
    padding: 2
    borderWidth: 0
    backgroundColor: "transparent"
    repeatInterval: 55

    contentItem: Item {
        implicitWidth: button.arrowSize
        implicitHeight: button.arrowSize

        VectorIcon {
            objectName: "arrow"
            kind: VectorIcon.Geometry
            anchors.centerIn: parent
            width: button.arrowSize
            height: button.arrowSize
            icon: button.arrow
            color: button.hovered ? Theme.AccentColor : button.arrowColor
        }
    }
}
