// The save dialog and its questions in a window of their own, over a tool window, which keeps its
// size.
pragma ComponentBehavior: Bound
import QtQuick
import Mervane.Ui

DialogWindow {
    id: window

    required property SaveDialogController controller

    objectName: "SaveDialogWindow"
    title: window.controller.IsDialogOpen ? window.controller.Title : window.controller.SaveText
    shown: window.controller.Mode !== SaveDialogController.Closed
    // The dialog's size; a question alone takes its own.
    width: window.controller.IsDialogOpen ? saveDialog.fullSize.width : question.fullWidth
    height: window.controller.IsDialogOpen ? saveDialog.fullSize.height : question.implicitHeight

    SaveFileDialog {
        id: saveDialog

        controller: window.controller
        shownHere: true
        filling: true
    }
    SaveQuestion {
        id: question

        controller: window.controller
        shownHere: true
        filling: !window.controller.IsDialogOpen
    }
}
