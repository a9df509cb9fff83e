// The custom title bar: the application image, the gallery button, the editable title and the
// window buttons. A press on a free part moves the window; a left double click maximises or
// restores it (not while the rename box or the main menu is open). While the main menu is open the
// window buttons stay only when the title is at least 450 wide.
pragma ComponentBehavior: Bound
import QtQuick
import Mervane.Ui

Item {
    id: root

    required property MainViewModel vm
    required property MainWindowController shell
    readonly property MainWindowViewModel mainWindow: vm.MainWindow
    readonly property TopTitlebarViewModel titlebar: mainWindow.TopTitlebarViewModel
    readonly property bool canDrag: MainViewLayouts.titleBarCanDrag(mainWindow.IsEditableTitlebarOpen, titlebar.IsMainMenuVisible)
    // The glass look follows the theme switch through the palette's bar roles: its parts turn
    // transparent.
    readonly property color buttonFill: Theme.TitleBarButtonBackgroundColor
    readonly property color buttonForeground: Theme.BarTextColor

    implicitHeight: mainWindow.TitlebarHeight
    visible: mainWindow.IsTopToolbarShown

    // While the main menu is open the window buttons show only beside a title of 450 or more.
    readonly property bool mainMenuOpen: titlebar.IsMainMenuVisible
    onMainMenuOpenChanged: titlebar.IsBtnPanelVisible = MainViewLayouts.titleButtonPanelVisible(mainMenuOpen, mainWindow.TitleMaxWidth)

    component WindowButton: IconButton {
        property Command command

        width: 30
        height: root.height
        iconWidth: 12
        iconHeight: 12
        isRepeatEnabled: false
        backgroundColor: root.buttonFill
        foreground: root.buttonForeground
        StyleClass.hover: StyleClass.Hover
    }

    Rectangle {
        anchors.fill: parent
        anchors.topMargin: root.mainWindow.TopScreenMargin.top
        anchors.leftMargin: root.mainWindow.TopScreenMargin.left
        anchors.rightMargin: root.mainWindow.TopScreenMargin.right
        color: Theme.TitleBarBackgroundColor

        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: Theme.MainBorderColor
        }
    }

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

    Row {
        id: left

        height: parent.height

        Rectangle {
            width: 34
            height: parent.height
            color: root.buttonFill

            Image {
                anchors.centerIn: parent
                width: 20
                height: 25
                fillMode: Image.PreserveAspectFit
                // Read off the GUI thread: the first one loads every picture-format plugin.
                asynchronous: true
                source: "qrc:/mervane/Assets/mervane-icon.png"
                sourceSize.width: 40
                sourceSize.height: 40
            }
            SideBorders {
                rightLine: true
            }
        }
        WindowButton {
            id: gallery

            Accessible.name: root.vm.Translation.ShowImageGallery
            visible: root.titlebar.IsGalleryButtonVisible
            iconData: "GalleryGeometry"
            iconWidth: 17
            iconHeight: 17
            command: root.vm.Gallery.ToggleGalleryCommand ?? null
            enabled: (root.vm.Orvixer.FileInfo, RenameBox.pathOf(root.vm).length > 0) && command !== null
            onClicked: command.execute(undefined)

            SideBorders {
                leftLine: true
                rightLine: true
            }
        }
    }

    WindowButton {
        id: menuButton

        objectName: "MainMenuButton"
        Accessible.name: root.vm.Translation.Menu
        anchors.left: left.right
        visible: root.titlebar.IsMenuButtonVisible
        iconImage: "MenuImage"
        iconWidth: 16
        iconHeight: 16
        command: root.titlebar.OpenMenuCommand
        onClicked: command.execute(undefined)
    }

    MainMenuBar {
        anchors.left: left.right
        anchors.verticalCenter: parent.verticalCenter
        visible: root.titlebar.IsMainMenuVisible
        vm: root.vm
    }

    EditableTitlebar {
        anchors.left: menuButton.visible ? menuButton.right : left.right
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

        WindowButton {
            iconData: "MinimizeGeometry"
            Accessible.name: root.vm.Translation.Minimize
            command: root.mainWindow.MinimizeCommand
            onClicked: command ? command.execute(undefined) : root.shell.minimize()

            SideBorders {
                leftLine: true
                rightLine: true
            }
        }
        WindowButton {
            visible: root.mainWindow.ShouldMaximizeBeShown
            iconData: "FullscreenGeometry"
            Accessible.name: root.vm.Translation.Fullscreen
            // The full-screen button keeps the main text colour in the glass theme.
            foreground: Theme.MainTextColor
            command: root.mainWindow.ToggleFullscreenCommand
            onClicked: command ? command.execute(undefined) : root.shell.toggleFullscreen()

            SideBorders {
                rightLine: true
            }
        }
        WindowButton {
            visible: !root.mainWindow.ShouldMaximizeBeShown
            iconData: "RestoreGeometry"
            Accessible.name: root.vm.Translation.RestoreDown
            command: root.mainWindow.RestoreCommand
            onClicked: command ? command.execute(undefined) : root.shell.restore()

            SideBorders {
                rightLine: true
            }
        }
        WindowButton {
            objectName: "CloseButton"
            Accessible.name: root.vm.Translation.Close
            iconData: "CloseGeometry"
            iconWidth: 10
            iconHeight: 10
            command: root.mainWindow.ExitCommand
            onClicked: command ? command.execute(undefined) : root.shell.close()
        }
    }
}
