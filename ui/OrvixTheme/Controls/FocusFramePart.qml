pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Mervane.Ui

// The keyboard focus frame of the style's controls: a line of FocusFrameColor just inside the
// control's background, shown only while the control has the focus from the keyboard (Tab, Backtab
// or a shortcut: visualFocus), never after a click, so the control's look is otherwise unchanged.
// Declare it inside the control: FocusFramePart { control: control; radius: control.radius }.
Rectangle {
    required property T.Control control

    objectName: "focusFrame"
    // Over the background and the content, and over what views put inside the control.
    z: 100
    x: control.leftInset
    y: control.topInset
    width: control.width - control.leftInset - control.rightInset
    height: control.height - control.topInset - control.bottomInset
    visible: control.visualFocus
    color: "transparent"
    border.color: Theme.FocusFrameColor
    border.width: 2
}
