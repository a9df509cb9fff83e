// The settings window: the tool-window frame with back and forward buttons in its title bar, around
// the settings view. It is as high as the tool windows may be on the main window's screen.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mervane.Ui

ToolWindow {
    id: window

    readonly property SettingsViewModel settings: vm.SettingsViewModel

    titleText: vm.Translation.Settings
    separator: false
    closeToolTip: vm.Translation.Close
    // Follows the language: the window's own language page switches it while the window is open.
    title: GenericWindowHelper.composeTitle(vm.Translation.Settings.length > 0 ? vm.Translation.Settings
                                            : GenericWindowHelper.translatedTitle("Settings", ""), " - Mervane")

    component HistoryButton: IconButton {
        property Command command

        width: 30
        height: window.titleBarHeight
        iconWidth: 12
        iconHeight: 12
        isRepeatEnabled: false
        StyleClass.hover: StyleClass.NoBorderHover
        backgroundColor: Theme.TitleBarBackgroundColor
        foreground: Theme.BarTextColor
        onClicked: command.execute()
    }

    titleBarItems: [
        HistoryButton {
            objectName: "GoBackButton"
            Accessible.name: window.vm.Translation.GoBack
            iconData: "ArrowLeftGeometry"
            enabled: window.settings !== null && window.settings.IsBackEnabled
            command: window.settings ? window.settings.GoBackCommand : null
        },
        HistoryButton {
            objectName: "GoForwardButton"
            Accessible.name: window.vm.Translation.GoForward
            iconData: "ArrowRightGeometry"
            enabled: window.settings !== null && window.settings.IsForwardEnabled
            command: window.settings ? window.settings.GoForwardCommand : null

            SideBorders {
                rightLine: true
            }
        }
    ]
    // Docked at the right, next to the window buttons.
    titleBarTrailingItems: [
        // The configuration files and the reset, in a menu that opens below the button on press.
        IconButton {
            id: filesButton

            objectName: "SettingsMenuButton"
            Accessible.name: window.vm.Translation.Menu
            width: 30
            height: window.titleBarHeight
            iconImage: "MenuImage"
            iconWidth: 12
            iconHeight: 12
            isRepeatEnabled: false
            StyleClass.hover: StyleClass.Hover
            backgroundColor: Theme.TitleBarBackgroundColor
            foreground: Theme.BarTextColor
            onPressed: filesMenu.popup(filesButton, 0, filesButton.height)

            CommandMenu {
                id: filesMenu

                StyleClass.noCornerRadius: true
                menuModel: CommandMenuModel {
                    viewModel: window.vm
                    table: "SettingsFiles"
                }
            }
            SideBorders {
                leftLine: true
            }
        }
    ]

    SettingsView {
        objectName: "SettingsView"
        anchors.fill: parent
        vm: window.vm
    }
}
