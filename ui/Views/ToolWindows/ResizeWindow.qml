// The single-image resize window: the tool-window frame around the resize view.
pragma ComponentBehavior: Bound
import QtQuick
import Mervane.Ui

ToolWindow {
    id: window

    titleText: vm.Translation.ResizeImage
    closeToolTip: vm.Translation.Close
    Component.onCompleted: title = GenericWindowHelper.windowTitle("Resize", "  - Mervane")

    SingleImageResizeView {
        objectName: "SingleImageResizeView"
        anchors.fill: parent
        vm: window.vm
        onCloseRequested: window.close()
    }
}
