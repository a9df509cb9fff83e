// The bottom bar's four menu cards. Each is made from its file the first time it is asked for and
// kept from then on: none is part of the window's first picture, and most runs open few of them.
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

    // A card's slot; `shown` is the main window's flag that opens the card, cleared when the user
    // closes it.
    component CardSlot: PopUpOnDemand {
        id: slot

        required property string name
        required property Item button
        wanted: slot.shown
        property bool shown

        signal closedByUser

        initial: ({
                objectName: slot.name,
                vm: root.vm,
                button: slot.button,
                wanted: Qt.binding(() => slot.shown)
            })

        Connections {
            target: slot.popUp
            ignoreUnknownSignals: true

            function onClosedByUser() {
                slot.closedByUser();
            }
        }
    }

    CardSlot {
        name: "FileMenu"
        view: Qt.resolvedUrl("../UC/Menus/FileMenuCard.qml")
        button: root.fileButton
        shown: root.mainWindow.IsFileMenuVisible
        onClosedByUser: root.mainWindow.IsFileMenuVisible = false
    }

    CardSlot {
        name: "ImageMenu"
        view: Qt.resolvedUrl("../UC/Menus/ImageMenuCard.qml")
        button: root.imageButton
        shown: root.mainWindow.IsImageMenuVisible
        onClosedByUser: root.mainWindow.IsImageMenuVisible = false
    }

    CardSlot {
        name: "ToolsMenu"
        view: Qt.resolvedUrl("../UC/Menus/ToolsMenuCard.qml")
        button: root.toolsButton
        shown: root.mainWindow.IsToolsMenuVisible
        onClosedByUser: root.mainWindow.IsToolsMenuVisible = false
    }

    CardSlot {
        name: "SettingsMenu"
        view: Qt.resolvedUrl("../UC/Menus/SettingsMenuCard.qml")
        button: root.settingsButton
        shown: root.mainWindow.IsSettingsMenuVisible
        onClosedByUser: root.mainWindow.IsSettingsMenuVisible = false
    }
}
