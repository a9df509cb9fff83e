// The convert window: the tool-window frame around the convert view.
pragma ComponentBehavior: Bound
import QtQuick
import Mervane.Ui

ToolWindow {
    id: window

    titleText: vm.Translation.FileConversion
    closeToolTip: vm.Translation.Close
    Component.onCompleted: title = GenericWindowHelper.windowTitle("FileConversion", " - Mervane")

    ConvertView {
        objectName: "ConvertView"
        anchors.fill: parent
        vm: window.vm
        onCloseRequested: window.close()
    }
}
