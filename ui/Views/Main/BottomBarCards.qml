// The bottom bar's four menu cards. Each is made the first time it is asked for and kept from then
// on: none is part of the window's first picture, and most runs open few of them. (An item holds
// each pop-up, which a Loader cannot make alone.)
// Without bound component scopes: Qt 6.4's Loader cannot make a component of a bound document.
import QtQuick
import Mervane.Ui

Item {
    id: root

    required property MainViewModel vm
    required property Item fileButton
    required property Item imageButton
    required property Item toolsButton
    required property Item settingsButton
    readonly property MainWindowViewModel mainWindow: vm.MainWindow

    component CardSlot: Loader {
        id: slot

        required property bool wanted
        property bool made: false

        active: slot.made
        onWantedChanged: {
            if (slot.wanted)
                slot.made = true;
        }
    }

    CardSlot {
        wanted: root.mainWindow.IsFileMenuVisible
        sourceComponent: Component {
            Item {
                FileMenuCard {
                    objectName: "FileMenu"
                    vm: root.vm
                    button: root.fileButton
                    wanted: root.mainWindow.IsFileMenuVisible
                    onClosedByUser: root.mainWindow.IsFileMenuVisible = false
                }
            }
        }
    }

    CardSlot {
        wanted: root.mainWindow.IsImageMenuVisible
        sourceComponent: Component {
            Item {
                ImageMenuCard {
                    objectName: "ImageMenu"
                    vm: root.vm
                    button: root.imageButton
                    wanted: root.mainWindow.IsImageMenuVisible
                    onClosedByUser: root.mainWindow.IsImageMenuVisible = false
                }
            }
        }
    }

    CardSlot {
        wanted: root.mainWindow.IsToolsMenuVisible
        sourceComponent: Component {
            Item {
                ToolsMenuCard {
                    objectName: "ToolsMenu"
                    vm: root.vm
                    button: root.toolsButton
                    wanted: root.mainWindow.IsToolsMenuVisible
                    onClosedByUser: root.mainWindow.IsToolsMenuVisible = false
                }
            }
        }
    }

    CardSlot {
        wanted: root.mainWindow.IsSettingsMenuVisible
        sourceComponent: Component {
            Item {
                SettingsMenuCard {
                    objectName: "SettingsMenu"
                    vm: root.vm
                    button: root.settingsButton
                    wanted: root.mainWindow.IsSettingsMenuVisible
                    onClosedByUser: root.mainWindow.IsSettingsMenuVisible = false
                }
            }
        }
    }
}
