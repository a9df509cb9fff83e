// Clears a button's pointer-return flag a while after the command its click started has ended.
// Window sizing clears the flag when the command changed the window's size; when it did not (no
// auto-fit, an image of the same size), the flag would otherwise stay set and move the pointer onto
// the button at some later, unrelated resize.
pragma ComponentBehavior: Bound
import QtQuick
import Mervane.Ui

Item {
    id: expiry

    required property Command command
    // How long after the command's end the window may still be resizing for it.
    property int settleMs: 1000
    readonly property bool running: command ? command.IsExecuting : false

    signal expired

    onRunningChanged: if (!running) settle.restart()

    Timer {
        id: settle

        interval: expiry.settleMs
        onTriggered: expiry.expired()
    }
}
