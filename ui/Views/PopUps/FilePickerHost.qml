// Shows the system's open and folder dialogs that FilePicker asks for and hands back the choice
// (an empty answer when the user cancels).
import QtQuick
import QtQuick.Dialogs
import Mervane.Ui

Item {
    id: root

    Component.onCompleted: FilePicker.attachHost()
    Component.onDestruction: FilePicker.detachHost()

    FileDialog {
        id: fileDialog

        fileMode: FileDialog.OpenFile
        onAccepted: FilePicker.answerUrl(selectedFile)
        onRejected: FilePicker.answer("")
    }
    FileDialog {
        id: saveDialog

        fileMode: FileDialog.SaveFile
        onAccepted: FilePicker.answerUrl(selectedFile)
        onRejected: FilePicker.answer("")
    }
    FolderDialog {
        id: folderDialog

        onAccepted: FilePicker.answerUrl(selectedFolder)
        onRejected: FilePicker.answer("")
    }
    Connections {
        target: FilePicker
        function onOpenFileRequested(title, filters) {
            fileDialog.title = title;
            fileDialog.nameFilters = filters;
            fileDialog.open();
        }
        function onSaveFileRequested(title, filters, folder, file) {
            saveDialog.title = title;
            saveDialog.nameFilters = filters;
            if (folder.toString().length > 0)
                saveDialog.currentFolder = folder;
            saveDialog.selectedFile = file;
            saveDialog.open();
        }
        function onOpenFolderRequested(title) {
            folderDialog.title = title;
            folderDialog.open();
        }
    }
}
