// The batch window: the tool-window frame around the batch view.
pragma ComponentBehavior: Bound
import QtQuick
import Mervane.Ui

ToolWindow {
    id: window

    titleText: vm.Translation.BatchResize
    closeToolTip: vm.Translation.Close
    Component.onCompleted: title = GenericWindowHelper.translatedTitle("BatchResize", " - Mervane")

    BatchResizeView {
        objectName: "BatchResizeView"
        anchors.fill: parent
        vm: window.vm
        onCloseRequested: window.close()
    }
}
