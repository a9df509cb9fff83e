// The program's one main window: borderless, with its own title bar, the main view and the bottom
// bar. It moves and resizes through the window system: drags on the bars, the 6-pixel edges and
// the grip. Its close requests go through the closing sequence (the controller answers them).
pragma ComponentBehavior: Bound
import QtQuick
import Mervane.Ui

Window {
    id: mainWindow

    required property MainViewModel vm
    required property MainWindowController shell
    readonly property bool resizable: vm.MainWindow.CanResize && visibility === Window.Windowed

    width: 1024
    height: 768
    // Its minimum size, as its place and size, is applied by its controller.
    // Shown by the program once it knows the state to show it in (windowed, maximised, full screen).
    visible: false
    flags: Qt.Window | Qt.FramelessWindowHint
    title: vm.Orvixer.WindowTitle.length > 0 ? vm.Orvixer.WindowTitle : "Mervane"
    color: Theme.MainBackgroundColor

    Rectangle {
        anchors.fill: parent
        color: "transparent"
        border.color: Theme.WindowBorderColor
        border.width: 1
        z: 10
    }

    WinTitleBar {
        id: titleBar

        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 1
        height: visible ? implicitHeight : 0
        vm: mainWindow.vm
        shell: mainWindow.shell
    }

    MainView {
        anchors.top: titleBar.bottom
        anchors.bottom: bottomBar.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 1
        anchors.rightMargin: 1
        vm: mainWindow.vm
        shell: mainWindow.shell
    }

    BottomBar {
        id: bottomBar

        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 1
        height: visible ? implicitHeight : 0
        vm: mainWindow.vm
        shell: mainWindow.shell
    }

    // The 6-pixel edges and corners hand a drag to the window system's resize.
    component Edge: MouseArea {
        property int edges
        enabled: mainWindow.resizable
        z: 20
        onPressed: mainWindow.shell.startResize(edges)
    }
    Edge {
        edges: Qt.LeftEdge
        x: 0; y: 6; width: 6; height: parent.height - 12
        cursorShape: Qt.SizeHorCursor
    }
    Edge {
        edges: Qt.RightEdge
        x: parent.width - 6; y: 6; width: 6; height: parent.height - 12
        cursorShape: Qt.SizeHorCursor
    }
    Edge {
        edges: Qt.TopEdge
        x: 6; y: 0; width: parent.width - 12; height: 6
        cursorShape: Qt.SizeVerCursor
    }
    Edge {
        edges: Qt.BottomEdge
        x: 6; y: parent.height - 6; width: parent.width - 12; height: 6
        cursorShape: Qt.SizeVerCursor
    }
    Edge {
        edges: Qt.LeftEdge | Qt.TopEdge
        x: 0; y: 0; width: 6; height: 6
        cursorShape: Qt.SizeFDiagCursor
    }
    Edge {
        edges: Qt.RightEdge | Qt.BottomEdge
        x: parent.width - 6; y: parent.height - 6; width: 6; height: 6
        cursorShape: Qt.SizeFDiagCursor
    }
    Edge {
        edges: Qt.RightEdge | Qt.TopEdge
        x: parent.width - 6; y: 0; width: 6; height: 6
        cursorShape: Qt.SizeBDiagCursor
    }
    Edge {
        edges: Qt.LeftEdge | Qt.BottomEdge
        x: 0; y: parent.height - 6; width: 6; height: 6
        cursorShape: Qt.SizeBDiagCursor
    }
}
