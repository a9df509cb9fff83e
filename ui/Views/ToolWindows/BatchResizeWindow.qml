// The batch window: the tool-window frame around the batch view. The user sizes it; its record
// keeps its place and size.
pragma ComponentBehavior: Bound
import QtQuick
import Mervane.Ui

ToolWindow {
    id: window

    titleText: vm.Translation.BatchResize
    closeToolTip: vm.Translation.Close
    resizable: true
    minimumWidth: 600
    minimumHeight: 500
    // Until the record holds a size of its own.
    width: 760
    height: 680
    Component.onCompleted: title = GenericWindowHelper.windowTitle("BatchResize", " - Mervane")

    BatchResizeView {
        objectName: "BatchResizeView"
        anchors.fill: parent
        vm: window.vm
        onCloseRequested: window.close()
    }
}
