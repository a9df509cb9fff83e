// The open dialog in a window of its own, over a tool window, which keeps its size.
pragma ComponentBehavior: Bound
import QtQuick
import Mervane.Ui

DialogWindow {
    id: window

    required property OpenDialogController controller

    objectName: "OpenDialogWindow"
    title: window.controller.Title
    shown: window.controller.IsOpen
    width: openDialog.fullSize.width
    height: openDialog.fullSize.height

    OpenFileDialog {
        id: openDialog

        controller: window.controller
        shownHere: true
        filling: true
    }
}
