// Border lines on chosen sides of a bar button: the bars' buttons are separated by single lines on
// some of their sides, which a whole-frame border cannot draw.
pragma ComponentBehavior: Bound
import QtQuick
import Mervane.Ui

Item {
    id: root

    property bool leftLine: false
    property bool rightLine: false
    property color color: Theme.MainBorderColor

    anchors.fill: parent

    Rectangle {
        visible: root.leftLine
        width: 1
        height: root.height
        color: root.color
    }
    Rectangle {
        visible: root.rightLine
        x: root.width - 1
        width: 1
        height: root.height
        color: root.color
    }
}
