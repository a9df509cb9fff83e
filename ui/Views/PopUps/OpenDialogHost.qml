// One window's open dialog (FilePicker shows it in the window that asks). Declare it once per
// window that opens files, filling the window: the main view (`main: true`, it also serves requests
// that name no window) shows it over its view; the tool-window frame in a window of its own over
// the tool window, which keeps its size.
// Without bound component scopes: Qt 6.4's Loader cannot make a component of a bound document, and
// the dialogs are made by Loaders when first needed.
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

    // Over the main view, made when it first opens (most runs never open it, and it is no part of
    // the window's first picture).
    property bool dialogMade: false
    readonly property bool dialogWanted: root.controller.IsOpen
    onDialogWantedChanged: {
        if (root.dialogWanted)
            root.dialogMade = true;
    }
    Loader {
        active: root.main && root.dialogMade
        // A pop-up is no item: an item holds it.
        sourceComponent: Component {
            Item {
                OpenFileDialog {
                    controller: root.controller
                }
            }
        }
    }

    // The window of its own, over a tool window only: the main window is never built with one.
    Loader {
        active: !root.main
        sourceComponent: Component {
            DialogWindow {
                objectName: "OpenDialogWindow"
                ownerItem: root
                title: root.controller.Title
                shown: root.controller.IsOpen
                width: openDialog.fullSize.width
                height: openDialog.fullSize.height

                OpenFileDialog {
                    id: openDialog

                    controller: root.controller
                    shownHere: true
                    filling: true
                }
            }
        }
    }
}
