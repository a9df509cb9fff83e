pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Mervane.Ui

// Every Frame: no surface of its own; StyleClass.frame: BorderStyle draws a border of 1 in the main
// border colour.
T.Frame {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    padding: 0

    background: Rectangle {
        readonly property bool bordered: control.StyleClass.frame === StyleClass.BorderStyle
        color: "transparent"
        border.color: bordered ? Theme.MainBorderColor : "transparent"
        border.width: bordered ? 1 : 0
    }
}
