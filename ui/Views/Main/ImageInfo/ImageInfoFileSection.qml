pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mervane.Ui

// ImageInfoFileSection: the first block of the image-information view: seventeen rows about the
// current file and picture. Enter in the name, folder and full-path boxes renames or moves the file;
// Enter in the width or height box resizes it, and typing there shows the size's megapixels, print
// sizes and aspect ratio in place of the picture's own until the file changes. The three time rows
// set the file's times on disk.
Flow {
    id: section

    required property MainViewModel vm
    required property ImageInfoController controller
    required property ImageInfoFileActions fileActions
    readonly property ExifViewModel exif: vm.Exif
    readonly property ImageInfoWindowViewModel info: vm.InfoWindow
    readonly property TranslationViewModel texts: vm.Translation
    // What typing a size shows in place of the picture's own values; cleared for another file.
    property typedSizeFigures typed
    property bool typedShown: false

    function boxWidth(): real {
        return Math.max(60, info ? info.TextBoxWidth : 180)
    }
    function wideWidth(): real {
        return Math.max(60, info ? info.TextBoxXlWidth : 620)
    }
    function typedOr(figure: string, fallback: string): string {
        return section.typedShown ? figure : fallback
    }
    function sizeTyped(widthEdited: bool) {
        const result = section.fileActions.adjustAspectRatio(widthEdited, widthBox.text, heightBox.text)
        if (!result.answered)
            return
        if (widthBox.text !== result.width)
            widthBox.text = result.width
        if (heightBox.text !== result.height)
            heightBox.text = result.height
        if (result.hasFigures) {
            section.typed = result
            section.typedShown = true
        }
    }

    function showPictureSize() {
        section.typedShown = false
        widthBox.text = section.vm.Orvixer.PixelWidth
        heightBox.text = section.vm.Orvixer.PixelHeight
    }

    spacing: 0
    Connections {
        target: section.controller
        function onFileChanged() {
            section.showPictureSize()
        }
        function onPictureSizeChanged() {
            widthBox.text = section.vm.Orvixer.PixelWidth
            heightBox.text = section.vm.Orvixer.PixelHeight
        }
    }
    // A resize that did not happen (the question was cancelled, the write failed): the file's size again.
    Connections {
        target: section.fileActions
        function onSizeKept() {
            section.showPictureSize()
        }
    }

    component PathRow: InfoRow {
        id: pathRow
        required property int box
        required property string value
        info: section.info
        copyName: section.texts.Copy
        padding: 10
        copyText: value
        FuncTextBox {
            id: pathBox
            objectName: ["FileNameTextBox", "DirectoryNameTextBox", "FullPathTextBox"][pathRow.box]
            width: section.wideWidth()
            height: 32
            StyleClass.input: true
            text: pathRow.value
            Keys.onReturnPressed: section.fileActions.rename(pathRow.box, text)
            Keys.onEnterPressed: section.fileActions.rename(pathRow.box, text)
            // A rename that did not happen: the file's own name and place again, following the file.
            Connections {
                target: section.fileActions
                function onPathKept() {
                    pathBox.text = Qt.binding(() => pathRow.value)
                }
            }
        }
    }
    component ValueRow: InfoRow {
        id: valueRow
        required property string value
        info: section.info
        copyName: section.texts.Copy
        padding: 10
        copyText: value
        FuncTextBox {
            width: section.boxWidth()
            height: 32
            readOnly: true
            StyleClass.input: true
            text: valueRow.value
        }
    }
    component TimeRow: InfoRow {
        id: timeRow
        required property int which
        required property string value
        info: section.info
        copyName: section.texts.Copy
        padding: 10
        copyText: value
        DateTimePickerButtons {
            texts: section.texts
            width: section.boxWidth()
            enabled: section.controller.hasFile
            pickersVisible: section.controller.hasFile
            selectedDateTime: timeRow.value
            onEdited: value => section.fileActions.setFileTime(timeRow.which, value)
        }
    }

    PathRow { label: section.texts.FileName; box: ImageInfoFileActions.FileNameBox; value: section.controller.fileName }
    PathRow { label: section.texts.Folder; box: ImageInfoFileActions.FolderBox; value: section.controller.folder }
    PathRow { label: section.texts.FullPath; box: ImageInfoFileActions.FullPathBox; value: section.controller.fullPath }
    InfoRow {
        info: section.info
        copyName: section.texts.Copy
        padding: 10
        label: section.texts.Width
        copyText: section.vm.Orvixer.PixelWidth
        NumTextBox {
            id: widthBox
            objectName: "PixelWidthTextBox"
            width: section.boxWidth()
            height: 32
            StyleClass.input: true
            text: section.vm.Orvixer.PixelWidth
            ToolTip.text: section.texts.SizeTooltip
            ToolTip.visible: hovered
            Keys.onReturnPressed: section.fileActions.resize(true, widthBox.text, heightBox.text)
            Keys.onEnterPressed: section.fileActions.resize(true, widthBox.text, heightBox.text)
            Keys.onReleased: section.sizeTyped(true)
        }
    }
    InfoRow {
        info: section.info
        copyName: section.texts.Copy
        padding: 10
        label: section.texts.Height
        copyText: section.vm.Orvixer.PixelHeight
        NumTextBox {
            id: heightBox
            objectName: "PixelHeightTextBox"
            width: section.boxWidth()
            height: 32
            StyleClass.input: true
            text: section.vm.Orvixer.PixelHeight
            ToolTip.text: section.texts.SizeTooltip
            ToolTip.visible: hovered
            Keys.onReturnPressed: section.fileActions.resize(false, widthBox.text, heightBox.text)
            Keys.onEnterPressed: section.fileActions.resize(false, widthBox.text, heightBox.text)
            Keys.onReleased: section.sizeTyped(false)
        }
    }
    ValueRow { label: section.texts.SizeMp; value: section.typedOr(section.typed.sizeMp, section.exif ? section.exif.SizeMp : "") }
    ValueRow { label: section.texts.Resolution; value: section.exif ? section.exif.Resolution : "" }
    ValueRow {
        label: section.texts.PrintSizeCm
        value: section.typedOr(section.typed.printSizeCm, section.exif ? section.exif.PrintSizeCm : "")
    }
    ValueRow {
        label: section.texts.PrintSizeIn
        value: section.typedOr(section.typed.printSizeInch, section.exif ? section.exif.PrintSizeInch : "")
    }
    ValueRow {
        label: section.texts.ReadAbleAspectRatio
        value: section.typedOr(section.typed.aspectRatio, section.exif ? section.exif.AspectRatio : "")
    }
    ValueRow { label: section.texts.BitDepth; value: section.exif ? section.exif.BitDepth : "" }
    InfoRow {
        info: section.info
        copyName: section.texts.Copy
        padding: 10
        label: section.texts.Orientation
        copyText: section.exif ? section.exif.Orientation : "0"
        ComboBox {
            id: orientationBox
            objectName: "OrientationBox"
            width: Math.max(180, section.boxWidth())
            height: 32
            model: section.exif ? section.exif.Orientations : []
            // Shown, not chosen: the read-only fill.
            StyleClass.input: true
            backgroundColor: Theme.DisabledBackgroundColor
            currentIndex: section.exif ? section.exif.Orientation : -1
            // The file's orientation is shown only: a pick is taken back when the list closes.
            Connections {
                target: orientationBox.popup
                function onClosed() {
                    orientationBox.currentIndex = Qt.binding(() => section.exif ? section.exif.Orientation : -1)
                }
            }
        }
    }
    ValueRow { label: section.texts.ImageFormat; value: section.vm.Orvixer.Format }
    ValueRow { label: section.texts.FileSize; value: section.controller.fileSizeText }
    TimeRow { label: section.texts.Created; which: ImageInfoFileActions.Creation; value: section.fileActions.creationTime }
    TimeRow { label: section.texts.Modified; which: ImageInfoFileActions.LastWrite; value: section.fileActions.lastWriteTime }
    TimeRow {
        label: section.texts.LastAccessTime
        which: ImageInfoFileActions.LastAccess
        value: section.fileActions.lastAccessTime
    }
}
