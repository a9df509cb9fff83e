// The print dialog: the tool-window frame around the print preview view, sized to it. It closes when
// its model asks (Cancel, or a job that went through).
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mervane.Ui

ToolWindow {
    id: window

    readonly property PrintPreviewViewModel dialog: vm.PrintPreview

    titleText: vm.Translation.Print
    Component.onCompleted: title = GenericWindowHelper.windowTitle("Print", " - Mervane")

    Connections {
        target: window.dialog

        function onCloseRequested() {
            window.close();
        }
    }

    PrintPreviewView {
        objectName: "PrintPreviewView"
        anchors.fill: parent
        vm: window.vm

        // The light look lays the dialog on the menu colour instead of the texture.
        Rectangle {
            z: -1
            anchors.fill: parent
            color: Theme.PageBackgroundColor
        }
    }
}
