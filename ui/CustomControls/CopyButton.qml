pragma ComponentBehavior: Bound
import QtQuick
import Mervane.Ui

// CopyButton: a button that puts copyText on the clipboard as plain text when clicked; a text that is
// empty or only white space is not copied. It looks like the other icon buttons, with the copy icon.
IconButton {
    id: control

    property string copyText

    iconData: "CopyGeometry"
    iconWidth: 15
    iconHeight: 15
    implicitWidth: 30
    implicitHeight: 30
    isRepeatEnabled: false
    onClicked: ControlHelpers.copyText(control.copyText)
}
