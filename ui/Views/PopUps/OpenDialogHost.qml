pragma ComponentBehavior: Bound
// One window's open dialog (FilePicker shows it in the window that asks). Declare it once per
// window that opens files, filling the window: the main view (`main: true`, it also serves requests
// that name no window) shows it over its view; the tool-window frame in a window of its own over
// the tool window, which keeps its size.
import QtQuick
import Mervane.Ui

Item {
    id: root

    // The main window's host.
    property bool main: false
    readonly property OpenDialogController controller: OpenDialogController {
        host: root
        main: root.main
    }

    OpenFileDialog {
        controller: root.controller
        shownHere: root.main
    }

    DialogWindow {
        objectName: "OpenDialogWindow"
        ownerItem: root
        title: root.controller.Title
        shown: !root.main && root.controller.IsOpen
        width: openDialog.fullSize.width
        height: openDialog.fullSize.height

        OpenFileDialog {
            id: openDialog

            controller: root.controller
            shownHere: !root.main
            filling: true
        }
    }
}
