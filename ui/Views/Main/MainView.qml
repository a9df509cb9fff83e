// The body of the main window: the current view (the image viewer or the start screen), the
// loading spinner, the in-window message overlay, the hover bar and the copy feedback, with the
// pointer rules of the image area and its hover zones.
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

    // The hover zones: in preview mode the hover bar fades in while the pointer is in the bottom
    // band of the view.
    HoverZoneTracker {
        id: zones

        hoverBarAvailable: root.mainWindow.IsPreviewMode && hoverBar.item !== null
        onShowHoverBar: hoverBar.item.show()
        onHideHoverBarAfterDelay: delay => hoverBar.item.hideAfterDelay(delay)
    }
    HoverHandler {
        onPointChanged: zones.pointerMoved(point.position.x, point.position.y, root.width, root.height, false,
                                           hoverBar.item !== null && hoverBar.item.pointerOver)
    }

    SpinWaiter {
        anchors.centerIn: parent
        z: 3
        visible: root.mainWindow.IsLoadingIndicatorShown
    }

    ToolTipMessage {
        id: message

        objectName: "ToolTipMessage"
        property bool centered: false

        anchors.horizontalCenter: parent.horizontalCenter
        y: centered ? (root.height - height) / 2 : root.height - height - 15
        maximumTextWidth: Math.max(200, root.mainWindow.TitleMaxWidth)

        function place(text: string, isCentered: bool) {
            showMessage.stop();
            continualFade.stop();
            message.text = text;
            message.centered = isCentered;
        }

        SequentialAnimation {
            id: showMessage

            NumberAnimation {
                target: message
                property: "opacity"
                from: 0
                to: 1
                duration: 500
            }
            PauseAnimation {
                id: hold
            }
            NumberAnimation {
                target: message
                property: "opacity"
                to: 0
                duration: 300
            }
        }
        // A message that changes in quick succession (the zoom level) shows at once and fades out
        // once it has stopped changing for a while.
        Timer {
            id: continualHold

            onTriggered: continualFade.start()
        }
        NumberAnimation {
            id: continualFade

            target: message
            property: "opacity"
            to: 0
            duration: 500
        }
        // The view model's message and its continual messages. (A handler named after a signal that
        // starts with a capital is not found by Connections, hence the property and the connect.)
        readonly property ToolTipViewModel tip: root.vm.ToolTip
        readonly property string tipMessage: tip ? tip.Message : ""
        onTipMessageChanged: {
            if (!tipMessage)
                return;
            continualHold.stop();
            place(tipMessage, tip.IsCentered);
            hold.duration = tip.DisplayDuration;
            showMessage.start();
        }
        onTipChanged: if (tip) tip.ContinualMessage.connect(showContinually)
        Component.onCompleted: if (tip) tip.ContinualMessage.connect(showContinually)
        function showContinually(text: string, isCentered: bool, intervalMs: int) {
            place(text, isCentered);
            opacity = 1;
            continualHold.interval = intervalMs;
            continualHold.restart();
        }
    }

    // The hover bar exists once the interface has asked for it; it floats over the bottom of the view.
    Loader {
        id: hoverBar

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        active: root.vm.HoverbarViewModel.IsHoverBarCreated
        sourceComponent: HoverBar {
            objectName: "HoverBar"
            vm: root.vm
            viewWidth: root.width
            viewHeight: root.height
        }
    }

    CopyFeedbackOverlay {
        anchors.fill: parent
        z: 200
    }
}
