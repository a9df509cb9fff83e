// The floating bar over the lower part of the image: open, zoom, rotate, flip, edit mode (preview
// mode), previous and next, and the position of the image in its folder. Its buttons follow the
// width of the main view; it fades in while the pointer is near the bottom edge.
pragma ComponentBehavior: Bound
import QtQuick
import Mervane.Ui

Item {
    id: root

    required property MainViewModel vm
    property real viewWidth: width
    property real viewHeight: 600
    property bool pointerNear: false
    readonly property var layout: MainViewLayouts.hoverBar(viewWidth, viewHeight, vm.MainWindow.IsPreviewMode, vm.Gallery.IsBottomGalleryShown)
    readonly property bool hasFile: (vm.Orvixer.FileInfo, RenameBox.pathOf(vm).length > 0)
    readonly property bool hasImage: vm.Orvixer.ImageSource !== null && vm.Orvixer.ImageSource !== undefined

    height: layout.height > 0 ? layout.height : 37
    visible: vm.HoverbarViewModel.IsHoverbarVisible && layout.fits
    opacity: 0
    // Fades in while the pointer is near the bottom edge or over the bar, out 700 ms after it left.
    onPointerNearChanged: pointerNear ? fade.show() : fade.hideAfterDelay(UIHelper.hideDelayMs)

    HoverFade {
        id: fade
        vm: root.vm
        showInPreviewMode: true
        isHoverBar: true
    }

    Rectangle {
        id: bar

        property bool hovered: hover.hovered

        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(row.implicitWidth + 2, root.vm.HoverbarViewModel.MaxWidth)
        height: 37
        radius: 6
        color: Theme.MainBackgroundColor
        border.color: Theme.MainBorderColor
        clip: true

        HoverHandler {
            id: hover
        }

        Row {
            id: row

            x: 1
            y: 1
            height: 35

            BarIconButton {
                visible: root.layout.fileMenuButton
                width: 38
                height: 35
                iconKey: "AltFolderGeometry"
                iconWidth: 20
                iconHeight: 17
                fill: Theme.SecondaryButtonBackgroundColor
                command: root.vm.Tools.OpenFileCommand
            }
            BarIconButton {
                visible: root.layout.zoomButtons
                width: 38
                height: 35
                iconKey: "ZoomOutImage"
                iconWidth: 21
                iconHeight: 18
                fill: Theme.SecondaryButtonBackgroundColor
                enabled: command !== null
                command: root.vm.Tools.ZoomOutCommand
            }
            BarIconButton {
                visible: root.layout.zoomButtons
                width: 38
                height: 35
                iconKey: "ZoomAltImage"
                iconWidth: 21
                iconHeight: 18
                fill: Theme.SecondaryButtonBackgroundColor
                enabled: command !== null
                command: root.vm.Tools.ZoomInCommand
            }
            BarIconButton {
                visible: root.layout.rotateLeftButton
                width: 38
                height: 35
                iconKey: "RotateLeftGeometry"
                fill: Theme.SecondaryButtonBackgroundColor
                enabled: root.hasImage && command !== null
                command: root.vm.Tools.RotateLeftCommand
                onPressed: root.vm.HoverbarViewModel.IsRotateLeftButtonClicked = true
            }
            BarIconButton {
                visible: root.layout.rotateRightButton
                width: 38
                height: 35
                iconKey: "RotateRightGeometry"
                fill: Theme.SecondaryButtonBackgroundColor
                enabled: root.hasImage && command !== null
                command: root.vm.Tools.RotateRightCommand
                onPressed: root.vm.HoverbarViewModel.IsRotateRightButtonClicked = true
            }
            BarIconButton {
                visible: root.layout.flipButton
                width: 38
                height: 35
                iconKey: "FlipGeometry"
                iconWidth: 17
                iconHeight: 17
                fill: Theme.SecondaryButtonBackgroundColor
                enabled: root.hasImage && command !== null
                command: root.vm.Tools.FlipCommand
            }
            BarIconButton {
                visible: root.layout.settingsMenuButton
                width: 38
                height: 35
                iconKey: "CogGeometry"
                iconWidth: 18
                iconHeight: 18
                fill: Theme.SecondaryButtonBackgroundColor
                command: root.vm.MainWindow.ToggleSettingsMenuCommand
            }
            BarIconButton {
                visible: root.layout.navigationButtonWidth > 0
                width: root.layout.navigationButtonWidth
                height: 35
                iconKey: "FilledArrowLeftGeometry"
                iconWidth: 17
                iconHeight: 20
                fill: Theme.MainButtonBackgroundColor
                enabled: root.hasFile && command !== null
                command: root.vm.Navigation.PreviousCommand
                autoRepeat: true
                onPressed: root.vm.HoverbarViewModel.IsPreviousButtonClicked = true
            }
            BarIconButton {
                width: root.layout.navigationButtonWidth
                height: 35
                iconKey: "FilledArrowRightGeometry"
                iconWidth: 17
                iconHeight: 20
                fill: Theme.MainButtonBackgroundColor
                enabled: root.hasFile && command !== null
                command: root.vm.Navigation.NextCommand
                autoRepeat: true
                onPressed: root.vm.HoverbarViewModel.IsNextButtonClicked = true
            }
            Rectangle {
                visible: root.layout.imageCountPanel
                width: Math.max(62, count.implicitWidth + 20)
                height: 35
                color: Theme.SecondaryButtonBackgroundColor
                Text {
                    id: count

                    anchors.centerIn: parent
                    color: Theme.MainTextColor
                    text: root.vm.Orvixer.GetIndex + " / " + root.vm.Orvixer.Maximum
                }
            }
        }
    }
}
