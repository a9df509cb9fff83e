// The body of the main window: the current view (the image viewer or the start screen), the
// loading spinner and the in-window message overlay, with the pointer rules of the image area.
pragma ComponentBehavior: Bound
import QtQuick
import Mervane.Ui

Item {
    id: root

    required property MainViewModel vm
    required property MainWindowController shell
    readonly property MainWindowViewModel mainWindow: vm.MainWindow

    clip: true

    // The image viewer item that the display creates; it fills the content area while shown.
    Item {
        id: imageHost

        anchors.fill: parent
        visible: root.mainWindow.CurrentView === MainWindowViewModel.ImageViewer

        readonly property Item viewer: root.vm.ImageViewer
        onViewerChanged: if (viewer) {
            viewer.parent = imageHost;
            viewer.anchors.fill = imageHost;
        }
    }

    Loader {
        anchors.fill: parent
        active: root.mainWindow.CurrentView === MainWindowViewModel.StartUpMenu
        sourceComponent: StartUpMenu {
            vm: root.vm
        }
    }

    // Presses the views inside leave alone: a double click may go full screen, Shift (or a hidden
    // interface) drags the window, and any press closes the rename box.
    MouseArea {
        anchors.fill: parent
        z: -1
        acceptedButtons: Qt.LeftButton
        property point pressedAt
        onPressed: mouse => {
            pressedAt = Qt.point(mouse.x, mouse.y);
            if (root.mainWindow.IsEditableTitlebarOpen)
                root.mainWindow.IsEditableTitlebarOpen = false;
        }
        onPositionChanged: mouse => {
            const dragsWindow = !root.mainWindow.IsUIShown || (mouse.modifiers & Qt.ShiftModifier);
            if (pressed && dragsWindow && Math.abs(mouse.x - pressedAt.x) + Math.abs(mouse.y - pressedAt.y) > 4)
                root.shell.startMove();
        }
        onDoubleClicked: root.shell.imageAreaDoubleClicked()
    }

    SpinWaiter {
        anchors.centerIn: parent
        z: 3
        visible: root.mainWindow.IsLoadingIndicatorShown
    }

    TooltipOverlay {
        anchors.fill: parent
        z: 99
        tip: root.vm.ToolTip
        maximumTextWidth: Math.max(200, root.mainWindow.TitleMaxWidth)
    }
}
