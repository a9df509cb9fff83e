pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mervane.Ui

// ImageInfoView: the body of the image-information window: the current file's data and its EXIF
// metadata as rows of label, value and copy button, most of them editable (ImageInfoController and
// ImageInfoFileActions hold the logic). It follows the current file, fits its layout to its width
// (ImageInfoWindowViewModel), scrolls with the arrow, page and Home/End keys, and opens its context
// menu on a right press. A short message overlay tells why a write did not happen.
//   vm: the main view model; its Exif and InfoWindow exist while the window is open
// Signals: closeRequested() from the menu's Close entry.
FocusScope {
    id: view

    required property MainViewModel vm
    readonly property ImageInfoController controller: controllerObject
    readonly property ImageInfoFileActions fileActions: fileActionsObject
    readonly property ImageInfoWindowViewModel info: vm.InfoWindow

    signal closeRequested()

    function removeImageData() {
        fileActionsObject.removeImageData()
    }

    implicitWidth: 850
    implicitHeight: 495
    onWidthChanged: reportWidth()
    Component.onCompleted: {
        reportWidth()
        controllerObject.refresh()
    }

    function reportWidth() {
        const thickness = Number(Theme.ScrollBarThickness)
        if (view.info && !isNaN(thickness) && view.width > 0)
            view.info.ResponsiveResizeUpdate(view.width - 10, thickness)
    }

    ImageInfoController {
        id: controllerObject
        vm: view.vm
    }
    ImageInfoFileActions {
        id: fileActionsObject
        vm: view.vm
        controller: controllerObject
    }

    Keys.onPressed: event => {
        const line = 40
        switch (event.key) {
        case Qt.Key_Up:
        case Qt.Key_PageUp: scroller.contentY = Math.max(0, scroller.contentY - line); break
        case Qt.Key_Down:
        case Qt.Key_PageDown:
            scroller.contentY = Math.min(Math.max(0, scroller.contentHeight - scroller.height), scroller.contentY + line)
            break
        case Qt.Key_Home: scroller.contentY = 0; break
        case Qt.Key_End: scroller.contentY = Math.max(0, scroller.contentHeight - scroller.height); break
        default: return
        }
        event.accepted = true
    }

    // The viewer scrolls only by its bars and keys; the wheel scrolls the rows too (a control that
    // takes the wheel itself, such as a slider, keeps it).
    WheelHandler {
        target: null
        acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
        onWheel: event => {
            const step = event.pixelDelta.y !== 0 ? event.pixelDelta.y : event.angleDelta.y / 120 * 48
            const bottom = Math.max(0, scroller.contentHeight - scroller.height)
            scroller.contentY = Math.min(bottom, Math.max(0, scroller.contentY - step))
        }
    }

    AutoScrollViewer {
        id: scroller
        objectName: "ScrollViewer"
        anchors.fill: parent
        verticalScrollBarVisibility: 3
        horizontalScrollBarVisibility: 0
        contentWidth: width
        contentHeight: parentPanel.height + 10

        Column {
            id: parentPanel
            objectName: "ParentPanel"
            x: 5
            y: 5
            width: scroller.width - 20
            opacity: fileActionsObject.busy ? 0.1 : 1
            enabled: !fileActionsObject.busy

            ImageInfoFileSection {
                width: parentPanel.width
                vm: view.vm
                controller: controllerObject
                fileActions: fileActionsObject
            }
            ImageInfoMetadata {
                width: parentPanel.width
                vm: view.vm
                controller: controllerObject
            }
        }
    }

    // A right press that no box took opens the menu.
    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: eventPoint => contextMenu.popup(eventPoint.position.x, eventPoint.position.y)
    }

    ImageInfoContextMenu {
        id: contextMenu
        vm: view.vm
        controller: controllerObject
        fileActions: fileActionsObject
        onCloseRequested: view.closeRequested()
    }

    SpinWaiter {
        objectName: "SpinWaiter"
        anchors.centerIn: parent
        visible: fileActionsObject.busy
    }

    Rectangle {
        id: messageBox
        objectName: "InfoMessage"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 20
        width: Math.min(parent.width - 40, messageText.implicitWidth + 30)
        height: messageText.implicitHeight + 16
        radius: 4
        color: Theme.MenuBackgroundColor
        border.color: Theme.MainBorderColor
        opacity: 0
        visible: opacity > 0

        Text {
            id: messageText
            anchors.centerIn: parent
            width: parent.width - 30
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: controllerObject.message
            color: Theme.MainTextColor
            font.family: "Roboto"
            font.weight: Font.Medium
            font.pixelSize: 12
        }

        SequentialAnimation {
            id: messageShow
            NumberAnimation { target: messageBox; property: "opacity"; to: 1; duration: 200 }
            PauseAnimation { duration: 3000 }
            NumberAnimation { target: messageBox; property: "opacity"; to: 0; duration: 300 }
        }
        Connections {
            target: controllerObject
            function onMessageShown() { messageShow.restart() }
        }
    }
}
