// The main window's lower toolbar: the file and image menus, zoom, previous and next (repeating
// while held), rotate and flip, the tools and settings menus, centred; a resize grip in the corner.
// A right press anywhere on the bar opens its navigation menu; a left or middle press on a free
// part moves the window.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Shapes
import Mervane.Ui

Item {
    id: root

    required property MainViewModel vm
    required property MainWindowController shell
    readonly property MainWindowViewModel mainWindow: vm.MainWindow
    readonly property bool hasFile: (vm.Orvixer.FileInfo, RenameBox.pathOf(vm).length > 0)
    readonly property bool hasImage: vm.Orvixer.ImageSource !== null && vm.Orvixer.ImageSource !== undefined
    // The glass, light and dark looks follow the theme switch through the palette's bar roles.
    readonly property int plainClass: Theme.BottomBarButtonHoverClass
    readonly property color menuFill: Theme.BottomBarMenuButtonBackgroundColor
    readonly property color toolFill: Theme.BottomBarToolButtonBackgroundColor
    readonly property color accentForeground: Theme.BarTextColor

    implicitHeight: mainWindow.BottombarHeight
    visible: mainWindow.IsBottomToolbarShown

    // Previous and next take their repeat interval from the navigation speed at every click, and
    // set their clicked flag before the command runs (window sizing puts the pointer back on them).
    component NavigationButton: IconButton {
        property Command command
        property bool next: false

        width: 80
        height: root.height
        iconData: next ? "FilledArrowRightGeometry" : "FilledArrowLeftGeometry"
        Accessible.name: next ? root.vm.Translation.NextImage : root.vm.Translation.PrevImage
        iconWidth: 17
        iconHeight: 20
        backgroundColor: Theme.NavigationButtonBackgroundColor
        foreground: root.accentForeground
        StyleClass.hover: StyleClass.Hover
        enabled: root.hasFile && command !== null
        busy: command !== null && command.IsExecuting
        onClicked: {
            if (next)
                root.mainWindow.IsNextButtonClicked = true;
            else
                root.mainWindow.IsPreviousButtonClicked = true;
            interval = UIHelper.buttonInterval();
            command.execute(undefined);
        }

        // The pointer comes back here when the click moved the window under it.
        Component.onCompleted: PointerReturnButtons.setButton(next ? PointerReturnButtons.BottomNext
                                                                   : PointerReturnButtons.BottomPrevious, this)

        SideBorders {
            rightLine: true
        }
        ClickedFlagExpiry {
            command: parent.command
            onExpired: {
                if (parent.next)
                    root.mainWindow.IsNextButtonClicked = false;
                else
                    root.mainWindow.IsPreviousButtonClicked = false;
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        anchors.topMargin: root.mainWindow.BottomScreenMargin.top
        anchors.bottomMargin: root.mainWindow.BottomScreenMargin.bottom
        anchors.leftMargin: root.mainWindow.BottomScreenMargin.left
        anchors.rightMargin: root.mainWindow.BottomScreenMargin.right
        color: Theme.BottomBarBackgroundColor
        // Only the lower corners round: the upper half is covered square.
        radius: Math.max(root.mainWindow.BottomCornerRadius.bottomLeft, root.mainWindow.BottomCornerRadius.bottomRight)

        Rectangle {
            visible: parent.radius > 0
            width: parent.width
            height: parent.height / 2
            color: parent.color
        }
        Rectangle {
            width: parent.width
            height: 1
            color: Theme.BarSeparatorColor
        }
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton | Qt.RightButton | Qt.MiddleButton
        onPressed: mouse => {
            if (mouse.button === Qt.RightButton) {
                root.contextMenuNow().popup();
            } else
                root.shell.startMove();
        }
    }

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 1
        height: root.height - 1

        IconButton {
            id: fileMenuButton

            objectName: "FileMenuButton"
            Accessible.name: root.vm.Translation.File
            width: 38
            height: parent.height
            iconData: "FolderGeometry"
            iconWidth: 20
            iconHeight: 17
            backgroundColor: root.menuFill
            foreground: root.accentForeground
            StyleClass.hover: root.plainClass
            // Disabled until its menu's view exists.
            enabled: ViewAvailability.FileMenu && command !== null
            readonly property Command command: root.mainWindow.ToggleFileMenuCommand
            onClicked: command.execute(undefined)

            SideBorders {
                leftLine: true
                rightLine: true
            }
        }
        IconButton {
            id: imageMenuButton

            objectName: "ImageMenuButton"
            Accessible.name: root.vm.Translation.Image
            width: 38
            height: 25
            anchors.verticalCenter: parent.verticalCenter
            iconImage: "ImageMenuPicture"
            iconWidth: 20
            iconHeight: 18
            isRepeatEnabled: false
            backgroundColor: root.menuFill
            foreground: root.accentForeground
            StyleClass.hover: root.plainClass
            // Disabled until its menu's view exists.
            enabled: ViewAvailability.ImageMenu && command !== null
            readonly property Command command: root.mainWindow.ToggleImageMenuCommand
            onClicked: command.execute(undefined)

            SideBorders {
                rightLine: true
            }
        }
        IconButton {
            objectName: "ZoomOutButton"
            Accessible.name: root.vm.Translation.ZoomOut
            width: 38
            height: parent.height
            iconImage: "ZoomOutImage"
            iconWidth: 18
            iconHeight: 16
            backgroundColor: root.toolFill
            StyleClass.hover: root.plainClass
            enabled: root.hasImage && command !== null
            readonly property Command command: root.vm.Tools.ZoomOutCommand
            onClicked: command.execute(undefined)

            SideBorders {
                rightLine: true
            }
        }
        IconButton {
            objectName: "ZoomInButton"
            Accessible.name: root.vm.Translation.ZoomIn
            width: 38
            height: parent.height
            iconImage: "ZoomInImage"
            iconWidth: 18
            iconHeight: 16
            backgroundColor: root.toolFill
            StyleClass.hover: root.plainClass
            enabled: root.hasImage && command !== null
            readonly property Command command: root.vm.Tools.ZoomInCommand
            onClicked: command.execute(undefined)

            SideBorders {
                rightLine: true
            }
        }
        NavigationButton {
            objectName: "PreviousButton"
            command: root.vm.Navigation.PreviousCommand
        }
        NavigationButton {
            objectName: "NextButton"
            next: true
            command: root.vm.Navigation.NextCommand
        }
        IconButton {
            id: rotateRight

            objectName: "RotateRightButton"
            width: 38
            height: parent.height
            iconImage: "RefreshCcwDot"
            iconWidth: 16
            iconHeight: 16
            isRepeatEnabled: false
            backgroundColor: root.toolFill
            StyleClass.hover: root.plainClass
            enabled: root.hasImage && command !== null
            readonly property Command command: root.vm.Tools.RotateRightCommand
            onClicked: {
                root.mainWindow.IsRotateRightButtonClicked = true;
                command.execute(undefined);
            }
            Component.onCompleted: PointerReturnButtons.setButton(PointerReturnButtons.BottomRotateRight, this)

            BarToolTip {
                visible: rotateRight.hovered
                text: root.vm.Translation.RotateRight
            }
            ClickedFlagExpiry {
                command: rotateRight.command
                onExpired: root.mainWindow.IsRotateRightButtonClicked = false
            }
        }
        IconButton {
            id: flip

            objectName: "FlipButton"
            width: 38
            height: parent.height
            iconData: "FlipGeometry"
            iconWidth: 16
            iconHeight: 16
            isRepeatEnabled: false
            backgroundColor: root.toolFill
            StyleClass.hover: root.plainClass
            enabled: root.hasImage && command !== null
            readonly property Command command: root.vm.Tools.FlipCommand
            onClicked: command.execute(undefined)
            // The icon mirrors while the image is flipped.
            transform: Scale {
                origin.x: 19
                xScale: root.vm.Orvixer.ScaleX < 0 ? -1 : 1
            }

            SideBorders {
                leftLine: true
                rightLine: true
            }
            BarToolTip {
                visible: flip.hovered
                text: root.vm.Translation.IsFlipped
            }
        }
        IconButton {
            id: toolsMenuButton

            objectName: "ToolsMenuButton"
            Accessible.name: root.vm.Translation.Tools
            width: 38
            height: parent.height
            iconImage: "ToolsMenuPicture"
            iconWidth: 19
            iconHeight: 19
            isRepeatEnabled: false
            backgroundColor: root.menuFill
            foreground: root.accentForeground
            StyleClass.hover: root.plainClass
            // Disabled until its menu's view exists.
            enabled: ViewAvailability.ToolsMenu && command !== null
            readonly property Command command: root.mainWindow.ToggleToolsMenuCommand
            onClicked: command.execute(undefined)

            SideBorders {
                rightLine: true
            }
        }
        IconButton {
            id: settingsMenuButton

            objectName: "SettingsMenuButton"
            Accessible.name: root.vm.Translation.Settings
            width: 38
            height: parent.height
            z: 1
            iconData: "CogGeometry"
            iconWidth: 16
            iconHeight: 16
            backgroundColor: root.menuFill
            foreground: root.accentForeground
            StyleClass.hover: root.plainClass
            // Disabled until its menu's view exists.
            enabled: ViewAvailability.SettingsMenu && command !== null
            readonly property Command command: root.mainWindow.ToggleSettingsMenuCommand
            onClicked: command.execute(undefined)

            SideBorders {
                rightLine: true
            }
        }
    }

    // The resize grip: a pattern of rounded squares in the corner, shown while the window resizes.
    Shape {
        width: 12
        height: 12
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 2
        visible: root.mainWindow.CanResize
        ShapePath {
            fillColor: Theme.MainTextColor
            strokeColor: Theme.MainBackgroundColor
            strokeWidth: 1
            PathSvg {
                path: "M9 9h3v3h-3z M9 4.5h3v3h-3z M4.5 9h3v3h-3z M9 0h3v3h-3z M4.5 4.5h3v3h-3z M0 9h3v3h-3z"
            }
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.SizeFDiagCursor
            onPressed: root.shell.startResize(Qt.RightEdge | Qt.BottomEdge)
        }
    }

    // Made from its file when first asked for: most runs never open it.
    property Menu contextMenu: null

    function contextMenuNow(): Menu {
        if (!contextMenu)
            contextMenu = Qt.createComponent("NavigationContextMenu.qml").createObject(root, {
                vm: root.vm
            }) as Menu;
        return contextMenu;
    }

    // The four menu cards, each made when it is first asked for.
    BottomBarCards {
        vm: root.vm
        fileButton: fileMenuButton
        imageButton: imageMenuButton
        toolsButton: toolsMenuButton
        settingsButton: settingsMenuButton
    }
}
