// The shortcuts tab: one framed button with the shortcuts icon that opens the key-bindings window.
// The button is live only when the program has that window.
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

    implicitWidth: button.x + button.implicitWidth
    implicitHeight: button.y + button.implicitHeight + 20

    TextIconButton {
        id: button

        objectName: "ShortcutsButton"
        x: 65
        y: 50
        enabled: root.available
        StyleClass.frame: StyleClass.ButtonBorder
        StyleClass.hover: StyleClass.Hover
        backgroundColor: Theme.AltBackgroundHoverColor
        borderColor: Theme.SecondaryBorderColor
        borderWidth: 1
        radius: 4
        // The page's text colour: readable on the pale fill of the light look as on the others.
        foreground: Theme.MainTextColor
        // As wide as its icon and text.
        width: leftPadding + implicitContentWidth + rightPadding
        rightPadding: 7
        iconImage: "ShortcutsImageAlt"
        iconWidth: 17
        iconHeight: 17
        iconMargin.left: 9
        iconMargin.right: 12
        isRepeatEnabled: false
        text: root.vm.Translation.ApplicationShortcuts
        ToolTip.text: text
        ToolTip.visible: hovered
        onClicked: root.vm.Window.ShowKeybindingsWindow()
    }
}
