pragma ComponentBehavior: Bound
// One window's save dialog with its questions and messages (the save-target service shows them in
// the window that asks). Declare it once per window that saves, filling the window: the main view
// (`main: true`, it also serves requests that name no window) shows them over its view; the
// tool-window frame shows them in a window of their own over the tool window, which keeps its size.
import QtQuick
import Mervane.Ui

Item {
    id: root

    // The main window's host.
    property bool main: false
    readonly property SaveDialogController controller: SaveDialogController {
        host: root
        main: root.main
    }

    SaveFileDialog {
        controller: root.controller
        shownHere: root.main
    }
    SaveQuestion {
        controller: root.controller
        shownHere: root.main
    }

    DialogWindow {
        objectName: "SaveDialogWindow"
        ownerItem: root
        title: root.controller.IsDialogOpen ? root.controller.Title : root.controller.SaveText
        shown: !root.main && root.controller.Mode !== SaveDialogController.Closed
        // The dialog's size; a question alone takes its own.
        width: root.controller.IsDialogOpen ? saveDialog.fullSize.width : question.fullWidth
        height: root.controller.IsDialogOpen ? saveDialog.fullSize.height : question.implicitHeight

        SaveFileDialog {
            id: saveDialog

            controller: root.controller
            shownHere: !root.main
            filling: true
        }
        SaveQuestion {
            id: question

            controller: root.controller
            shownHere: !root.main
            filling: !root.controller.IsDialogOpen
        }
    }
}
