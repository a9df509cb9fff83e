// The custom title bar: the application image, the menu and gallery buttons, the editable title and
// the window buttons. A press on a free part moves the window; a left double click maximises or
// restores it (not while the rename box or the main menu is open).
pragma ComponentBehavior: Bound
import QtQuick
import Mervane.Ui

Rectangle {
    id: root

    required property MainViewModel vm
    required property MainWindowController shell
    readonly property MainWindowViewModel mainWindow: vm.MainWindow
    readonly property TopTitlebarViewModel titlebar: mainWindow.TopTitlebarViewModel
    readonly property bool canDrag: !mainWindow.IsEditableTitlebarOpen && !titlebar.IsMainMenuVisible

    implicitHeight: mainWindow.TitlebarHeight
    visible: mainWindow.IsTopToolbarShown
    color: Theme.WindowSecondaryBackgroundColor

    MouseArea {
        anchors.fill: parent
        property point pressedAt
        onPressed: mouse => pressedAt = Qt.point(mouse.x, mouse.y)
        onPositionChanged: mouse => {
            if (pressed && root.canDrag && Math.abs(mouse.x - pressedAt.x) + Math.abs(mouse.y - pressedAt.y) > 3)
                root.shell.startMove();
        }
        onDoubleClicked: if (root.canDrag) root.shell.maximizeRestore()
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Theme.MainBorderColor
    }

    Row {
        id: left

        height: parent.height

        Rectangle {
            width: 34
            height: parent.height
            color: Theme.WindowButtonBackgroundColor
            Image {
                anchors.centerIn: parent
                width: 20
                height: 20
                source: "qrc:/mervane/Assets/mervane-icon.png"
                sourceSize: Qt.size(40, 40)
            }
        }
        BarIconButton {
            height: parent.height
            visible: root.titlebar.IsMenuButtonVisible
            iconKey: "MenuImage"
            command: root.titlebar.OpenMenuCommand
        }
        BarIconButton {
            height: parent.height
            visible: root.titlebar.IsGalleryButtonVisible
            iconKey: "GalleryGeometry"
            iconWidth: 17
            iconHeight: 17
            enabled: (root.vm.Orvixer.FileInfo, RenameBox.pathOf(root.vm).length > 0) && command !== null
            command: root.vm.Gallery.ToggleGalleryCommand ?? null
        }
    }

    EditableTitlebar {
        anchors.left: left.right
        anchors.right: buttons.visible ? buttons.left : parent.right
        height: parent.height
        visible: root.titlebar.IsEditableTitlebarVisible
        vm: root.vm
    }

    Row {
        id: buttons

        anchors.right: parent.right
        height: parent.height
        visible: root.titlebar.IsBtnPanelVisible

        BarIconButton {
            height: parent.height
            iconKey: "MinimizeGeometry"
            iconWidth: 12
            iconHeight: 12
            onClicked: if (!command) root.shell.minimize()
            command: root.mainWindow.MinimizeCommand
        }
        BarIconButton {
            height: parent.height
            visible: root.mainWindow.ShouldMaximizeBeShown
            iconKey: "FullscreenGeometry"
            iconWidth: 12
            iconHeight: 12
            onClicked: if (!command) root.shell.toggleFullscreen()
            command: root.mainWindow.ToggleFullscreenCommand
        }
        BarIconButton {
            height: parent.height
            visible: !root.mainWindow.ShouldMaximizeBeShown
            iconKey: "RestoreGeometry"
            iconWidth: 12
            iconHeight: 12
            onClicked: if (!command) root.shell.restore()
            command: root.mainWindow.RestoreCommand
        }
        BarIconButton {
            height: parent.height
            iconKey: "CloseGeometry"
            iconWidth: 10
            iconHeight: 10
            onClicked: if (!command) root.shell.close()
            command: root.mainWindow.ExitCommand
        }
    }
}
