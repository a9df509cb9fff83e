// One window's save dialog with its questions and messages (the save-target service shows them in
// the window that asks). Declare it once per window that saves, filling the window: the main view
// (`main: true`, it also serves requests that name no window) shows them over its view; the
// tool-window frame shows them in a window of their own over the tool window, which keeps its size.
// Without bound component scopes: Qt 6.4's Loader cannot make a component of a bound document, and
// the dialogs are made by Loaders when first needed.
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

    // Over the main view, made when it first opens (most runs never open it, and it is no part of
    // the window's first picture).
    property bool dialogMade: false
    readonly property bool dialogWanted: root.controller.IsDialogOpen
    onDialogWantedChanged: {
        if (root.dialogWanted)
            root.dialogMade = true;
    }
    Loader {
        active: root.main && root.dialogMade
        // A pop-up is no item: an item holds it.
        sourceComponent: Component {
            Item {
                SaveFileDialog {
                    controller: root.controller
                }
            }
        }
    }
    SaveQuestion {
        controller: root.controller
        shownHere: root.main
    }

    // The window of its own, over a tool window only: the main window is never built with one.
    Loader {
        active: !root.main
        sourceComponent: Component {
            DialogWindow {
                objectName: "SaveDialogWindow"
                ownerItem: root
                title: root.controller.IsDialogOpen ? root.controller.Title : root.controller.SaveText
                shown: root.controller.Mode !== SaveDialogController.Closed
                // The dialog's size; a question alone takes its own.
                width: root.controller.IsDialogOpen ? saveDialog.fullSize.width : question.fullWidth
                height: root.controller.IsDialogOpen ? saveDialog.fullSize.height : question.implicitHeight

                SaveFileDialog {
                    id: saveDialog

                    controller: root.controller
                    shownHere: true
                    filling: true
                }
                SaveQuestion {
                    id: question

                    controller: root.controller
                    shownHere: true
                    filling: !root.controller.IsDialogOpen
                }
            }
        }
    }
}
