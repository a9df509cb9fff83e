// The key-bindings window: the tool-window frame around the key-binding editor. Its width is that of
// the editor; its height is free (at least 200). Escape closes it on release, unless a key-binding
// box holds the focus (the box takes Escape to remove a binding).
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mervane.Ui

ToolWindow {
    id: window

    titleText: vm.Translation.ApplicationShortcuts
    closeToolTip: vm.Translation.Close
    separator: false
    resizable: true
    escapeOnRelease: true
    width: editorView.implicitWidth + 2
    minimumWidth: editorView.implicitWidth + 2
    maximumWidth: editorView.implicitWidth + 2
    height: 720
    minimumHeight: 200
    Component.onCompleted: title = GenericWindowHelper.windowTitle("ApplicationShortcuts", "  - Mervane")

    KeybindingsView {
        id: editorView

        objectName: "KeybindingsView"
        anchors.fill: parent
        anchors.topMargin: 2
        anchors.bottomMargin: 10
        vm: window.vm

        // The light look lays the rows on the menu colour, the dark one shades the texture.
        Rectangle {
            z: -1
            anchors.fill: parent
            anchors.topMargin: -2
            anchors.bottomMargin: -10
            color: Theme.PageBackgroundColor

            Rectangle {
                anchors.fill: parent
                color: Theme.ShadedPageBackgroundColor
            }
        }
    }
}
