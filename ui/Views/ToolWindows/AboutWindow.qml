// The about window: the tool-window frame around the about view, sized to it.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mervane.Ui

ToolWindow {
    id: window

    titleText: vm.Translation.About
    Component.onCompleted: title = GenericWindowHelper.aboutWindowTitle()

    AboutView {
        objectName: "AboutView"
        anchors.fill: parent
    }
}
