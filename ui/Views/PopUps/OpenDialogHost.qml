// One window's open dialog (FilePicker shows it in the window that asks). Declare it once per
// window that opens files, filling the window: the main view (`main: true`, it also serves requests
// that name no window) shows it over its view; the tool-window frame in a window of its own over
// the tool window, which keeps its size.
// The dialogs are read from their files when first needed.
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

    // Over the main view, made from its file when it first opens (most runs never open it, and it
    // is no part of the window's first picture).
    PopUpOnDemand {
        wanted: root.main && root.controller.IsOpen
        view: Qt.resolvedUrl("OpenFileDialog.qml")
        initial: ({ controller: root.controller })
    }

    // The window of its own, over a tool window only: the main window is never built with one.
    ViewOnDemand {
        active: !root.main
        view: Qt.resolvedUrl("OpenDialogWindow.qml")
        initial: ({ ownerItem: root, controller: root.controller })
    }
}
