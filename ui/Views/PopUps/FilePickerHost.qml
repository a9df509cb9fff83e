// Shows the system's open and folder dialogs that FilePicker asks for and hands back the choice
// (an empty answer when the user cancels). The dialogs, and the dialogs module, are made when the
// first one is asked for: most runs never open one.
import QtQuick
import Mervane.Ui

Item {
    id: root

    Component.onCompleted: FilePicker.attachHost()
    Component.onDestruction: FilePicker.detachHost()

    Loader {
        id: dialogs

        objectName: "FilePickerDialogs"
        active: false
        source: Qt.resolvedUrl("FilePickerDialogs.qml")
    }

    // The dialogs, made on the first call.
    function dialogsNow(): Item {
        dialogs.active = true;
        return dialogs.item;
    }

    Connections {
        target: FilePicker
        function onOpenFileRequested(title, filters) {
            root.dialogsNow().openFile(title, filters);
        }
        function onOpenFilesRequested(title, filters) {
            root.dialogsNow().openFiles(title, filters);
        }
        function onOpenFolderRequested(title) {
            root.dialogsNow().openFolder(title);
        }
    }
}
