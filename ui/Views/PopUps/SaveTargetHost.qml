pragma ComponentBehavior: Bound
// One window's save dialog with its questions and messages (the save-target service shows them in
// the window that asks). Declare it once per window that saves, filling the window: the main view
// (`main: true`, it also serves requests that name no window) and the tool-window frame.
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
    // While something is shown, the room it needs: a smaller tool window grows to it meanwhile.
    readonly property size neededSize: controller.Mode === SaveDialogController.Closed
                                       ? Qt.size(0, 0)
                                       : controller.IsDialogOpen ? Qt.size(600, 470) : Qt.size(440, 220)

    SaveFileDialog {
        controller: root.controller
    }
    SaveQuestion {
        controller: root.controller
    }
}
