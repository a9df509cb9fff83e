// The shortcuts tab: one button that opens the key-bindings window. The tab is available only when
// the program has that window.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mervane.Ui

Item {
    id: root

    required property MainViewModel vm
    readonly property bool available: vm.Window.hasToolWindow("Keybindings")

    function shown() {
    }

    implicitWidth: 300
    implicitHeight: button.implicitHeight + 70

    Button {
        id: button

        objectName: "ShortcutsButton"
        x: 20
        y: 50
        enabled: root.available
        text: root.vm.Translation.ApplicationShortcuts
        ToolTip.text: text
        ToolTip.visible: hovered
        onClicked: root.vm.Window.ShowKeybindingsWindow()
    }
}
