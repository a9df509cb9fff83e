// The mouse page: what a double click does, what the side buttons do, whether the wheel zooms or
// navigates, which way the wheel navigates, and the touchpad mode. The side-button, wheel and
// direction lists are saved at once; the double click with the next save; the touchpad button runs
// its toggle (applied and saved).
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mervane.Ui

Column {
    id: root

    required property MainViewModel vm
    readonly property TranslationViewModel texts: vm.Translation
    readonly property SettingsViewModel settings: vm.SettingsViewModel

    MouseSettingsPage {
        id: page
        vm: root.vm
    }

    SettingsHeading {
        id: doubleClickBoxLabel
        text: root.texts.DoubleClick
    }
    SettingsComboBox {
        objectName: "DoubleClickBox"
        label: doubleClickBoxLabel
        enabled: root.settings !== null
        model: root.settings ? root.settings.MouseDoubleClickBehaviors : []
        selectedIndex: root.settings ? root.settings.MouseDoubleClickBehaviorIndex : -1
        onChosen: index => root.settings.MouseDoubleClickBehaviorIndex = index
    }
    SettingsHeading {
        id: mouseSideButtonBoxLabel
        text: root.texts.MouseSideButtons
    }
    SettingsComboBox {
        objectName: "MouseSideButtonBox"
        label: mouseSideButtonBoxLabel
        model: [root.texts.NavigateFileHistory, root.texts.NavigateBetweenDirectories, root.texts.None]
        selectedIndex: page.sideButtonIndex
        onChosen: index => page.chooseSideButtons(index)
    }
    SettingsHeading {
        id: mouseWheelBoxLabel
        text: root.texts.MouseWheel
    }
    SettingsComboBox {
        objectName: "MouseWheelBox"
        label: mouseWheelBoxLabel
        model: [root.texts.CtrlToZoom, root.texts.ScrollToZoom]
        selectedIndex: page.wheelIndex
        onChosen: index => page.chooseWheel(index)
    }
    SettingsHeading {
        id: scrollDirectionBoxLabel
        topGap: 10
        bottomGap: 10
        text: root.texts.ScrollDirection
    }
    SettingsComboBox {
        objectName: "ScrollDirectionBox"
        label: scrollDirectionBoxLabel
        model: [root.texts.Reverse, root.texts.Forward]
        selectedIndex: page.directionIndex
        onChosen: index => page.chooseDirection(index)
    }
    Button {
        id: touchpad

        objectName: "TouchpadButton"
        readonly property bool usingTouchpad: root.settings ? root.settings.IsUsingTouchpad : false

        width: 300
        flat: true
        topPadding: 10
        bottomPadding: 10
        text: root.texts.IsUsingTouchpad
        enabled: root.vm.Tools.ToggleUsingTouchPadCommand !== null
        onClicked: root.vm.Tools.ToggleUsingTouchPadCommand.execute()
        contentItem: Row {
            Item {
                width: 38
                height: 18
                anchors.verticalCenter: parent.verticalCenter

                // A touchpad while the touchpad mode is on, a mouse wheel while it is off.
                StrokeIcon {
                    x: 10
                    width: 18
                    height: 18
                    visible: touchpad.usingTouchpad
                    path: "M4 4H20A2 2 0 0 1 22 6V18A2 2 0 0 1 20 20H4A2 2 0 0 1 2 18V6A2 2 0 0 1 4 4Z M2 14L22 14 M12 20L12 14"
                }
                PathIcon {
                    x: 10
                    width: 18
                    height: 18
                    visible: !touchpad.usingTouchpad && valid
                    iconImage: "MouseWheelIcon"
                    foreground: Theme.PageTextColor
                }
            }
            Text {
                width: 240
                anchors.verticalCenter: parent.verticalCenter
                wrapMode: Text.Wrap
                text: touchpad.text
                color: Theme.PageTextColor
                font: touchpad.font
            }
        }
    }
}
