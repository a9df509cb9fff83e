// The system's open and folder dialogs that FilePickerHost shows; each hands its choice back
// to FilePicker (an empty answer when the user cancels).
import QtQuick
import QtQuick.Dialogs
import Mervane.Ui

Item {
    id: root

    function openFile(title: string, filters: list<string>) {
        fileDialog.title = title;
        fileDialog.nameFilters = filters;
        fileDialog.open();
    }
    function openFiles(title: string, filters: list<string>) {
        filesDialog.title = title;
        filesDialog.nameFilters = filters;
        filesDialog.open();
    }
    function openFolder(title: string) {
        folderDialog.title = title;
        folderDialog.open();
    }

    FileDialog {
        id: fileDialog

        objectName: "OpenFileDialog"
        fileMode: FileDialog.OpenFile
        onAccepted: FilePicker.answerUrl(selectedFile)
        onRejected: FilePicker.answer("")
    }
    FileDialog {
        id: filesDialog

        objectName: "OpenFilesDialog"
        fileMode: FileDialog.OpenFiles
        onAccepted: FilePicker.answerUrls(selectedFiles)
        onRejected: FilePicker.answer("")
    }
    FolderDialog {
        id: folderDialog

        objectName: "FolderDialog"
        onAccepted: FilePicker.answerUrl(selectedFolder)
        onRejected: FilePicker.answer("")
    }
}
