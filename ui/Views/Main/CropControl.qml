pragma ComponentBehavior: Bound
// Crop mode's overlay: the image at its shown size with the selection (a white border with eight
// handles), the shading around it, a label with the selection's pixel size and the bar of the three
// actions. Its size is the image's shown size; every rule lives in the cropper view model.
import QtQuick
import QtQuick.Controls
import Mervane.Ui

Item {
    id: root

    required property MainViewModel vm
    readonly property ImageCropperViewModel cropper: vm.Crop

    width: cropper ? cropper.ImageWidth : 0
    height: cropper ? cropper.ImageHeight : 0
    Component.onCompleted: if (cropper)
        cropper.InitializeLayout()

    PicBox {
        anchors.fill: parent
        source: root.cropper ? root.cropper.Bitmap : undefined
    }

    Item {
        id: canvas

        objectName: "RootCanvas"
        anchors.fill: parent

        Repeater {
            model: [root.cropper ? root.cropper.TopShade : Qt.rect(0, 0, 0, 0),
                root.cropper ? root.cropper.BottomShade : Qt.rect(0, 0, 0, 0),
                root.cropper ? root.cropper.LeftShade : Qt.rect(0, 0, 0, 0),
                root.cropper ? root.cropper.RightShade : Qt.rect(0, 0, 0, 0)]
            delegate: Rectangle {
                required property rect modelData
                x: modelData.x
                y: modelData.y
                width: modelData.width
                height: modelData.height
                color: "#80000000"
            }
        }

        Rectangle {
            id: selection

            objectName: "MainRectangle"
            x: root.cropper ? root.cropper.SelectionLeft : 0
            y: root.cropper ? root.cropper.SelectionTop : 0
            width: root.cropper ? root.cropper.SelectionWidth : 0
            height: root.cropper ? root.cropper.SelectionHeight : 0
            color: "transparent"
            border.color: "white"
            border.width: 2

            MouseArea {
                anchors.fill: parent
                acceptedButtons: Qt.LeftButton
                cursorShape: Qt.SizeAllCursor
                onPressed: mouse => root.cropper.beginDrag(mapToItem(canvas, mouse.x, mouse.y))
                onPositionChanged: mouse => root.cropper.dragMove(mapToItem(canvas, mouse.x, mouse.y))
                onReleased: root.cropper.endGestures()
                onCanceled: root.cropper.endGestures()
            }
        }

        Repeater {
            // In the order of the resize modes: corners, then left, right, top and bottom edges.
            model: [Qt.SizeFDiagCursor, Qt.SizeBDiagCursor, Qt.SizeBDiagCursor, Qt.SizeFDiagCursor,
                Qt.SizeHorCursor, Qt.SizeHorCursor, Qt.SizeVerCursor, Qt.SizeVerCursor]
            delegate: Rectangle {
                id: handle

                required property int index
                required property int modelData
                readonly property point place: root.cropper && root.cropper.HandlePositions.length > index
                                               ? root.cropper.HandlePositions[index] : Qt.point(0, 0)
                objectName: "CropHandle" + index
                x: place.x
                y: place.y
                z: 1
                width: 20
                height: 20
                radius: 2
                color: Theme.CropHandleColor
                border.color: "white"
                border.width: 2

                MouseArea {
                    anchors.fill: parent
                    acceptedButtons: Qt.LeftButton
                    cursorShape: handle.modelData
                    onPressed: mouse => root.cropper.beginResize(handle.index, mapToItem(canvas, mouse.x, mouse.y))
                    onPositionChanged: mouse => root.cropper.resizeMove(mapToItem(canvas, mouse.x, mouse.y),
                                                                          (mouse.modifiers & Qt.ShiftModifier) !== 0)
                    onReleased: root.cropper.endGestures()
                    onCanceled: root.cropper.endGestures()
                }
            }
        }

        Rectangle {
            objectName: "SizeBorder"
            x: root.cropper ? root.cropper.SizeLabelPosition.x : 0
            y: root.cropper ? root.cropper.SizeLabelPosition.y : 0
            z: 2
            width: sizeText.implicitWidth + 16
            height: sizeText.implicitHeight + 10
            radius: 4
            color: Theme.OverPictureBackgroundColor
            border.color: Theme.MainBorderColor
            border.width: 1

            Text {
                id: sizeText

                objectName: "SizeText"
                anchors.centerIn: parent
                font.pixelSize: 14
                color: Theme.MainTextColor
                text: root.vm.Translation.Width + " :  " + (root.cropper ? root.cropper.PixelSelectionWidth : 0) + "   x   "
                      + root.vm.Translation.Height + " :  " + (root.cropper ? root.cropper.PixelSelectionHeight : 0)
            }
        }
    }

    MouseArea {
        anchors.fill: parent
        z: -1
        acceptedButtons: Qt.RightButton
        onClicked: mouse => contextMenu.popup(mouse.x, mouse.y)
    }
    Menu {
        id: contextMenu

        objectName: "CropContextMenu"
        MenuItem {
            text: root.vm.Translation.SaveAs
            onTriggered: root.cropper.SaveCroppedImageAsCommand.execute()
        }
        MenuItem {
            text: root.vm.Translation.Copy
            onTriggered: root.cropper.CopyCropImageCommand.execute()
        }
        MenuItem {
            text: root.vm.Translation.Close
            onTriggered: root.cropper.CloseCropCommand.execute()
        }
    }

    CropActionBar {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        z: 20
        vm: root.vm
        cropper: root.cropper
    }
}
