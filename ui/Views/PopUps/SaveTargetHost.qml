// One window's save dialog with its questions and messages (the save-target service shows them in
// the window that asks). Declare it once per window that saves, filling the window: the main view
// (`main: true`, it also serves requests that name no window) shows them over its view; the
// tool-window frame shows them in a window of their own over the tool window, which keeps its size.
// The dialogs are read from their files when first needed.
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

    // Over the main view, made from its file when it first opens (most runs never open it, and it
    // is no part of the window's first picture).
    PopUpOnDemand {
        wanted: root.main && root.controller.IsDialogOpen
        view: Qt.resolvedUrl("SaveFileDialog.qml")
        initial: ({ controller: root.controller })
    }
    SaveQuestion {
        controller: root.controller
        shownHere: root.main
    }

    // The window of its own, over a tool window only: the main window is never built with one.
    ViewOnDemand {
        active: !root.main
        view: Qt.resolvedUrl("SaveDialogWindow.qml")
        initial: ({ ownerItem: root, controller: root.controller })
    }
}
