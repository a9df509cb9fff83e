// The zoom previewer's panel: a header with the reset and close buttons above the miniature of the
// whole image, turned and mirrored like the image, with the visible part outlined.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mervane.Ui

ZoomPreviewerItem {
    id: previewer

    required property MainViewModel vm
    readonly property OrvixerModel orvixer: vm.Orvixer

    mainViewModel: vm
    canvas: overlayCanvas
    implicitWidth: mainBorder.width
    implicitHeight: mainBorder.height
    width: implicitWidth
    height: implicitHeight

    onFadeOutRequested: fade.restart()
    onFadeCancelled: fade.stop()

    NumberAnimation {
        id: fade
        target: previewer
        property: "opacity"
        to: 0
        duration: 500
        onFinished: previewer.fadeFinished()
    }

    HoverHandler {
        onHoveredChanged: previewer.hovered = hovered
    }

    component HeaderButton: Rectangle {
        id: button
        required property string iconData
        required property real iconSize
        required property string tip
        signal clicked()
        height: 22
        color: area.containsMouse ? Theme.AltBackgroundHoverColor : "transparent"
        PathIcon {
            anchors.centerIn: parent
            width: button.iconSize
            height: button.iconSize
            iconData: button.iconData
        }
        MouseArea {
            id: area
            anchors.fill: parent
            hoverEnabled: true
            onClicked: button.clicked()
        }
        ToolTip.visible: area.containsMouse && tip.length > 0
        ToolTip.text: tip
    }

    Rectangle {
        id: mainBorder

        width: Math.max(content.width, 2) + 2
        height: header.height + imageArea.height + 2
        color: Theme.MainBackgroundColor
        border.color: Theme.MainBorderColor
        border.width: 1
        radius: 6

        Column {
            id: content
            x: 1
            y: 1

            Row {
                id: header
                width: imageArea.width
                HeaderButton {
                    width: header.width / 2
                    iconData: "ReloadGeometry"
                    iconSize: 11
                    tip: previewer.vm.Translation.ResetZoom
                    onClicked: previewer.vm.Tools.ResetZoomCommand ? previewer.vm.Tools.ResetZoomCommand.execute() : undefined
                }
                HeaderButton {
                    width: header.width / 2
                    iconData: "CloseGeometry"
                    iconSize: 10
                    tip: previewer.vm.Translation.Close
                    onClicked: previewer.close()
                }
            }

            // The miniature at its laid-out size, turned like the main image.
            Item {
                id: imageArea

                readonly property bool turned: previewer.orvixer.RotationAngle === 90 || previewer.orvixer.RotationAngle === 270

                width: turned ? previewer.miniatureHeight : previewer.miniatureWidth
                height: turned ? previewer.miniatureWidth : previewer.miniatureHeight

                Item {
                    anchors.centerIn: parent
                    width: previewer.miniatureWidth
                    height: previewer.miniatureHeight
                    rotation: previewer.orvixer.RotationAngle
                    transform: Scale {
                        origin.x: previewer.miniatureWidth / 2
                        xScale: previewer.orvixer.ScaleX
                    }

                    PicBox {
                        id: overlayImage
                        anchors.fill: parent
                        source: previewer.orvixer.ImageSource
                        secondarySource: previewer.orvixer.SecondaryImageSource
                        secondaryImageWidth: previewer.miniatureSecondaryWidth
                        showSideBySide: previewer.orvixer.IsShowingSideBySide
                        active: previewer.visible && previewer.opacity > 0
                    }

                    Item {
                        id: overlayCanvas
                        anchors.fill: parent

                        Rectangle {
                            x: previewer.viewportRect.x
                            y: previewer.viewportRect.y
                            width: previewer.viewportRect.width
                            height: previewer.viewportRect.height
                            color: "transparent"
                            border.color: Theme.AccentColor
                            border.width: 2
                        }
                    }
                }
            }
        }
    }
}
