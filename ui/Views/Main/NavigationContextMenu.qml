// The bottom bar's context menu: next and previous image, jumps of 10 and 100, first and last,
// neighbouring folders and archives, and hiding the bar. The stepping entries keep the menu open so
// that they can be clicked again; the others close it.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Mervane.Ui

Menu {
    id: menu

    objectName: "MainContextMenu"
    required property MainViewModel vm
    readonly property bool hasFile: (vm.Orvixer.FileInfo, RenameBox.pathOf(vm).length > 0)
    readonly property NavigationViewModel navigation: vm.Navigation
    readonly property TranslationViewModel texts: vm.Translation

    // An entry is a plain item of the menu, not a menu item, so that a click leaves the menu open
    // unless the entry closes it.
    component Entry: T.ItemDelegate {
        id: entry

        property Command command
        property string iconImage
        property real iconSize: 12
        property bool staysOpen: false
        property bool needsFile: true

        width: menu.availableWidth
        implicitWidth: row.implicitWidth + leftPadding + rightPadding
        implicitHeight: 30
        leftPadding: 10
        rightPadding: 16
        hoverEnabled: true
        focusPolicy: Qt.NoFocus
        enabled: command !== null && (!needsFile || menu.hasFile)
        opacity: enabled ? 1 : Theme.ThemeDisabledOpacity
        onClicked: {
            if (!entry.staysOpen)
                menu.close();
            entry.command.execute(undefined);
        }
        contentItem: Row {
            id: row

            spacing: 10
            Item {
                width: 14
                height: 14
                anchors.verticalCenter: parent.verticalCenter
                PathIcon {
                    anchors.centerIn: parent
                    width: entry.iconSize
                    height: entry.iconSize
                    iconImage: entry.iconImage
                }
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: entry.text
                textFormat: Text.PlainText
                color: Theme.ContextMenuTextColor
                font.family: "Roboto"
                font.weight: Font.Medium
                font.pixelSize: 12
            }
        }
        background: Rectangle {
            color: entry.hovered && entry.enabled ? Theme.AltBackgroundHoverColor : "transparent"
        }
    }
    component Separator: Rectangle {
        width: menu.availableWidth
        height: 9
        color: "transparent"
        Rectangle {
            anchors.centerIn: parent
            width: parent.width - 12
            height: 1
            color: Theme.MainBorderColor
        }
    }

    Entry {
        objectName: "NextImageEntry"
        text: menu.texts.NextImage
        command: menu.navigation.NextCommand
        iconImage: "NextImage"
        staysOpen: true
    }
    Entry {
        text: menu.texts.PrevImage
        command: menu.navigation.PreviousCommand
        iconImage: "PrevImage"
        staysOpen: true
    }
    Separator {}
    Entry {
        text: menu.texts.AdvanceBy10Images
        command: menu.navigation.Skip10Command
        iconImage: "NextImage"
        staysOpen: true
    }
    Entry {
        text: menu.texts.AdvanceBy100Images
        command: menu.navigation.Skip100Command
        iconImage: "NextImage"
        staysOpen: true
    }
    Entry {
        text: menu.texts.GoBackBy10Images
        command: menu.navigation.Prev10Command
        iconImage: "PrevImage"
        staysOpen: true
    }
    Entry {
        text: menu.texts.GoBackBy100Images
        command: menu.navigation.Prev100Command
        iconImage: "PrevImage"
        staysOpen: true
    }
    Separator {}
    Entry {
        objectName: "FirstImageEntry"
        text: menu.texts.FirstImage
        command: menu.navigation.FirstCommand
        iconImage: "FirstImage"
    }
    Entry {
        text: menu.texts.LastImage
        command: menu.navigation.LastCommand
        iconImage: "LastImage"
    }
    Separator {}
    Entry {
        text: menu.texts.NextFolder
        command: menu.navigation.NextFolderCommand
        iconImage: "NextFolderImage"
        iconSize: 14
    }
    Entry {
        text: menu.texts.PrevFolder
        command: menu.navigation.PreviousFolderCommand
        iconImage: "PrevFolderImage"
        iconSize: 14
    }
    Separator {}
    Entry {
        text: menu.texts.NextArchive
        command: menu.navigation.NextArchiveCommand
        iconImage: "ArchiveFile"
        iconSize: 14
    }
    Entry {
        text: menu.texts.PrevArchive
        command: menu.navigation.PreviousArchiveCommand
        iconImage: "ArchiveFile"
        iconSize: 14
    }
    Separator {}
    Entry {
        text: menu.texts.HideBottomToolbar
        command: menu.vm.Tools.ToggleBottomNavBarCommand
        iconImage: "Panel-Bottom"
        needsFile: false
    }
}
