// The main window's lower toolbar: menus, zoom, previous and next, rotate and flip, centred; a
// resize grip in the corner. A press on a free part of the bar moves the window.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Shapes
import Mervane.Ui

Rectangle {
    id: root

    required property MainViewModel vm
    required property MainWindowController shell
    readonly property MainWindowViewModel mainWindow: vm.MainWindow
    readonly property bool hasFile: (vm.Orvixer.FileInfo, RenameBox.pathOf(vm).length > 0)
    readonly property bool hasImage: vm.Orvixer.ImageSource !== null && vm.Orvixer.ImageSource !== undefined

    implicitHeight: mainWindow.BottombarHeight
    visible: mainWindow.IsBottomToolbarShown
    color: Theme.WindowBackgroundColor

    Rectangle {
        width: parent.width
        height: 1
        color: Theme.WindowBorderColor
    }

    MouseArea {
        anchors.fill: parent
        onPressed: root.shell.startMove()
    }

    Row {
        anchors.centerIn: parent
        height: parent.height

        BarIconButton {
            width: 38
            height: parent.height
            iconKey: "FolderGeometry"
            iconWidth: 20
            iconHeight: 17
            fill: Theme.SecondaryButtonBackgroundColor
            command: root.mainWindow.ToggleFileMenuCommand
        }
        BarIconButton {
            width: 38
            height: parent.height
            iconKey: "ZoomOutImage"
            iconWidth: 18
            iconHeight: 16
            fill: Theme.AltBackgroundColor
            enabled: root.hasImage && command !== null
            command: root.vm.Tools.ZoomOutCommand
        }
        BarIconButton {
            width: 38
            height: parent.height
            iconKey: "ZoomInImage"
            iconWidth: 18
            iconHeight: 16
            fill: Theme.AltBackgroundColor
            enabled: root.hasImage && command !== null
            command: root.vm.Tools.ZoomInCommand
        }
        BarIconButton {
            objectName: "PreviousButton"
            width: 80
            height: parent.height
            iconKey: "FilledArrowLeftGeometry"
            iconWidth: 17
            iconHeight: 20
            fill: Theme.MainButtonBackgroundColor
            enabled: root.hasFile && command !== null
            command: root.vm.Navigation.PreviousCommand
            autoRepeat: true
            onPressed: root.mainWindow.IsPreviousButtonClicked = true
        }
        BarIconButton {
            objectName: "NextButton"
            width: 80
            height: parent.height
            iconKey: "FilledArrowRightGeometry"
            iconWidth: 17
            iconHeight: 20
            fill: Theme.MainButtonBackgroundColor
            enabled: root.hasFile && command !== null
            command: root.vm.Navigation.NextCommand
            autoRepeat: true
            onPressed: root.mainWindow.IsNextButtonClicked = true
        }
        BarIconButton {
            width: 38
            height: parent.height
            iconKey: "RefreshCcwDot"
            fill: Theme.AltBackgroundColor
            enabled: root.hasImage && command !== null
            command: root.vm.Tools.RotateRightCommand
            onPressed: root.mainWindow.IsRotateRightButtonClicked = true
        }
        BarIconButton {
            width: 38
            height: parent.height
            iconKey: "FlipGeometry"
            fill: Theme.AltBackgroundColor
            enabled: root.hasImage && command !== null
            command: root.vm.Tools.FlipCommand
            transform: Scale {
                origin.x: 19
                xScale: root.vm.Orvixer.ScaleX < 0 ? -1 : 1
            }
        }
        BarIconButton {
            width: 38
            height: parent.height
            iconKey: "CogGeometry"
            fill: Theme.SecondaryButtonBackgroundColor
            command: root.mainWindow.ToggleSettingsMenuCommand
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
            strokeColor: "transparent"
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
}
