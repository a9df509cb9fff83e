// The save dialog of the resize, convert and crop views: opened with a suggested path, it hands the
// chosen local path to `chosen`.
import QtQuick
import QtQuick.Dialogs

FileDialog {
    id: dialog

    signal chosen(string path)

    function openWith(suggestedPath: string) {
        const slash = suggestedPath.lastIndexOf("/");
        if (slash > 0)
            currentFolder = "file://" + suggestedPath.substring(0, slash);
        selectedFile = "file://" + suggestedPath;
        open();
    }

    fileMode: FileDialog.SaveFile
    onAccepted: chosen(decodeURIComponent(selectedFile.toString().replace(/^file:\/\//, "")))
}
