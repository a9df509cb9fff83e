// The image-information window: the tool-window frame around the image-information view, with the
// current file's actions in its title bar (remove the rating, the five-star rating, and, when the view
// is wide enough, move to the trash, remove the image data, optimise, open with, duplicate and show in
// the folder).
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mervane.Ui

ToolWindow {
    id: window

    readonly property ExifViewModel exif: vm.Exif
    readonly property ImageInfoWindowViewModel info: vm.InfoWindow
    readonly property bool exifAvailable: window.exif !== null && window.exif.IsExifAvailable
    readonly property bool hasFile: infoView.controller.hasFile
    readonly property string fullPath: infoView.controller.fullPath
    readonly property bool extraButtons: window.info !== null && window.info.IsExtraButtonsEnabled
    // The light and glass looks use the ordinary hover of the bar's buttons.
    readonly property int plainHover: Theme.BarButtonHoverClass

    titleText: vm.Translation.ImageInfo
    resizable: true
    minimumWidth: 400
    minimumHeight: 320
    Component.onCompleted: {
        title = GenericWindowHelper.windowTitle("ImageInfo", " - Mervane")
        // The view's keys scroll it from the start; Escape still reaches the frame.
        infoView.forceActiveFocus()
    }

    component BarButton: TextIconButton {
        property Command command
        property bool labelled: true
        property real labelWidth: 0

        height: window.titleBarHeight
        visible: window.extraButtons
        iconWidth: 17
        iconHeight: 17
        iconMargin.left: 10
        iconMargin.right: 5
        textMargin.left: 5
        textMargin.right: 5
        textMaxWidth: labelWidth
        text: labelWidth > 0 ? ToolTip.text : ""
        isRepeatEnabled: false
        StyleClass.hover: window.plainHover
        backgroundColor: Theme.TitleBarBackgroundColor
        foreground: Theme.BarTextColor
        ToolTip.visible: hovered
        enabled: window.hasFile && command !== null
        onClicked: if (command) command.execute(window.fullPath)

        SideBorders {
            rightLine: true
        }
    }

    titleBarItems: [
        IconButton {
            objectName: "RemoveRatingButton"
            width: 35
            height: window.titleBarHeight
            iconImage: "StarOffImage"
            // Shown until the icon set has the drawn icon.
            iconData: "CrossMarkGeometry"
            iconWidth: 17
            iconHeight: 17
            isRepeatEnabled: false
            StyleClass.hover: window.plainHover
            backgroundColor: Theme.TitleBarBackgroundColor
            foreground: Theme.BarTextColor
            enabled: window.exifAvailable && window.hasFile
            ToolTip.visible: hovered
            ToolTip.text: window.vm.Translation.RemoveStarRating
            onClicked: window.exif.SetExifRating0Command.execute(window.fullPath)

            SideBorders {
                rightLine: true
            }
        },
        Rectangle {
            width: stars.width
            height: window.titleBarHeight
            color: Theme.TitleBarBackgroundColor

            StarOutlineButtons {
                id: stars

                objectName: "StarOutlineButtons"
                height: parent.height
                vm: window.vm
                fullPath: window.fullPath
                enabled: window.exifAvailable && window.hasFile
            }
        },
        Rectangle {
            width: 1
            height: window.titleBarHeight
            color: Theme.MainBorderColor
            visible: !window.extraButtons
        },
        BarButton {
            objectName: "RecycleButton"
            iconData: "RecycleGeometry"
            ToolTip.text: window.vm.Translation.DeleteFile
            labelWidth: window.info ? window.info.ExtraTextBoxMaxWidth : 0
            StyleClass.hover: StyleClass.ErrorHover
            command: window.vm.Tools.RecycleFileCommand
        },
        BarButton {
            objectName: "RemoveImageDataButton"
            iconImage: "OffImage"
            iconData: "CrossMarkGeometry"
            ToolTip.text: window.vm.Translation.RemoveImageData
            labelWidth: window.info ? window.info.TextBoxMaxWidth : 0
            StyleClass.hover: StyleClass.ErrorHover
            enabled: window.exifAvailable && window.hasFile
            onClicked: infoView.removeImageData()
        },
        BarButton {
            objectName: "OptimizeButton"
            iconImage: "PortalImage"
            iconData: "WrenchGeometry"
            ToolTip.text: window.vm.Translation.OptimizeImage
            labelWidth: window.info ? window.info.TextBoxMaxWidth : 0
            command: window.vm.Tools.OptimizeImageCommand
            enabled: window.vm.Orvixer.ShouldOptimizeImageBeEnabled && command !== null
        },
        BarButton {
            objectName: "OpenWithButton"
            iconImage: "OpenExternalImage"
            ToolTip.text: window.vm.Translation.OpenWith
            labelWidth: window.info ? window.info.TextBoxMaxWidth : 0
            command: window.vm.Tools.OpenWithCommand
        },
        BarButton {
            objectName: "DuplicateButton"
            iconData: "DuplicateGeometry"
            ToolTip.text: window.vm.Translation.DuplicateFile
            labelWidth: window.info ? window.info.ExtraTextBoxMaxWidth : 0
            command: window.vm.Tools.DuplicateFileCommand
        },
        BarButton {
            objectName: "LocateOnDiskButton"
            iconData: "ShowInFolderGeometry"
            ToolTip.text: window.vm.Translation.ShowInFolder
            labelWidth: window.info ? window.info.ExtraTextBoxMaxWidth : 0
            command: window.vm.Tools.LocateOnDiskCommand
        }
    ]

    ImageInfoView {
        id: infoView
        objectName: "ExifView"
        anchors.fill: parent
        focus: true
        vm: window.vm
        onCloseRequested: window.close()

        // The light look lays the rows on the menu colour instead of the texture.
        Rectangle {
            z: -1
            anchors.fill: parent
            color: Theme.PageBackgroundColor
        }
    }
}
