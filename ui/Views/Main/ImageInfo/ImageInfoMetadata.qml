pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mervane.Ui

// ImageInfoMetadata: the four metadata sections of the image-information view: authorship (the date
// taken, authors, copyright, software, subject, title, comment), GPS (latitude, longitude, altitude,
// shown only, and the two map buttons), colour (colour representation, resolution unit, compression,
// compressed bits per pixel) and camera (twenty-four camera, lens and exposure values, in pairs that
// wrap together). Every section is disabled while the file's format carries no EXIF data.
Column {
    id: block

    required property MainViewModel vm
    required property ImageInfoController controller
    readonly property ExifViewModel exif: vm.Exif
    readonly property ImageInfoWindowViewModel info: vm.InfoWindow
    readonly property TranslationViewModel texts: vm.Translation
    readonly property bool available: exif ? exif.IsExifAvailable : false

    function boxWidth(): real {
        return Math.max(60, info ? info.TextBoxWidth : 180)
    }

    component Field: InfoTextRow {
        exif: block.exif
        controller: block.controller
        info: block.info
        padding: 10
        boxWidth: block.boxWidth()
    }
    component WideField: Field {
        boxWidth: Math.max(60, block.info ? block.info.TextBoxXxlWidth : 630)
    }
    // Two camera rows that always share a line.
    component Pair: Row {}

    InfoSection {
        info: block.info
        iconData: "AtGeometry"
        enabled: block.available
        InfoRow {
            info: block.info
            padding: 10
            label: block.texts.DateTaken
            copyText: block.exif ? block.exif.DateTaken : ""
            DateTimePickerButtons {
                width: block.boxWidth()
                pickersVisible: block.controller.hasFile
                selectedDateTime: block.exif ? block.exif.DateTaken : ""
                command: block.exif ? block.exif.SetDateTakenCommand : null
                commandParameter: block.controller.fullPath
                onEdited: value => block.controller.setFieldText("DateTaken", value)
            }
        }
        Field { label: block.texts.Authors; field: "Authors" }
        Field { label: block.texts.Copyright; field: "Copyright" }
        Field { label: block.texts.Software; field: "Software" }
        WideField { label: block.texts.Subject; field: "Subject" }
        WideField { label: block.texts.Title; field: "Title" }
        // The comment's label is the same word in every language.
        WideField { label: "Comment"; field: "Comment" }
    }

    InfoSection {
        info: block.info
        iconData: "GpsGeometry"
        enabled: block.available
        Field { label: block.texts.Latitude; field: "Latitude"; readOnly: true }
        Field { label: block.texts.Longitude; field: "Longitude"; readOnly: true }
        Field { label: block.texts.Altitude; field: "Altitude"; readOnly: true }
        Row {
            leftPadding: 94
            topPadding: 10
            spacing: 15
            IconButton {
                objectName: "GoogleLinkButton"
                width: 40
                height: 32
                iconData: "GoogleGeometry"
                iconWidth: 20
                iconHeight: 20
                StyleClass.hover: StyleClass.AltHover
                isRepeatEnabled: false
                enabled: block.exif ? block.exif.GoogleLink.trim().length > 0 : false
                onClicked: block.exif.OpenGoogleLinkCommand.execute(undefined)
            }
            IconButton {
                objectName: "BingLinkButton"
                width: 40
                height: 32
                iconData: "BingGeometry"
                iconWidth: 20
                iconHeight: 20
                StyleClass.hover: StyleClass.AltHover
                isRepeatEnabled: false
                enabled: block.exif ? block.exif.BingLink.trim().length > 0 : false
                onClicked: block.exif.OpenBingLinkCommand.execute(undefined)
            }
        }
    }

    InfoSection {
        info: block.info
        iconImage: "PaletteImage"
        enabled: block.available
        InfoRow {
            info: block.info
            padding: 10
            label: block.texts.ColorRepresentation
            copyText: block.exif && block.exif.ColorRepresentation >= 0 ? block.exif.ColorRepresentation : ""
            ComboBox {
                id: colourBox
                objectName: "ColorRepresentationBox"
                x: 5
                width: Math.max(180, block.boxWidth())
                height: 32
                model: block.exif ? block.exif.ColorRepresentations : []
                currentIndex: block.exif ? block.controller.colorRepresentationIndex(block.exif.ColorRepresentation) : -1
                onActivated: index => block.controller.writeColorRepresentation(index)
            }
        }
        InfoRow {
            info: block.info
            padding: 10
            label: block.texts.ResolutionUnit
            copyText: unitBox.currentText
            ComboBox {
                id: unitBox
                objectName: "ResolutionUnitBox"
                x: 5
                width: Math.max(180, block.boxWidth())
                height: 32
                model: block.exif ? block.exif.ResolutionUnits : []
                currentIndex: block.exif ? block.exif.ResolutionUnit : -1
                Connections {
                    target: unitBox.popup
                    function onClosed() {
                        unitBox.currentIndex = Qt.binding(() => block.exif ? block.exif.ResolutionUnit : -1)
                    }
                }
            }
        }
        InfoRow {
            info: block.info
            padding: 10
            label: block.texts.Compression
            copyText: block.exif && block.exif.Compression >= 0 ? block.exif.Compression : ""
            ComboBox {
                id: compressionBox
                objectName: "CompressionBox"
                x: 5
                width: Math.max(180, block.boxWidth())
                height: 32
                model: block.exif ? block.exif.Compressions : []
                currentIndex: block.exif ? block.exif.Compression : -1
                // The file's compression is shown only: a pick is taken back when the list closes.
                Connections {
                    target: compressionBox.popup
                    function onClosed() {
                        compressionBox.currentIndex = Qt.binding(() => block.exif ? block.exif.Compression : -1)
                    }
                }
            }
        }
        Field { label: block.texts.CompressedBitsPixel; field: "CompressedBitsPixel"; readOnly: true }
    }

    InfoSection {
        info: block.info
        iconData: "ImageInfoGeometry"
        enabled: block.available
        Pair {
            Field { label: block.texts.CameraMaker; field: "CameraMaker" }
            Field { label: block.texts.CameraModel; field: "CameraModel" }
        }
        Pair {
            Field { label: block.texts.Fnumber; field: "FNumber" }
            Field { label: block.texts.MaxAperture; field: "MaxAperture" }
        }
        Pair {
            Field { label: block.texts.ExposureBias; field: "ExposureBias" }
            Field { label: block.texts.ExposureTime; field: "ExposureTime" }
        }
        Pair {
            Field { label: block.texts.ExposureProgram; field: "ExposureProgram" }
            Field { label: block.texts.DigitalZoom; field: "DigitalZoom" }
        }
        Pair {
            Field { label: block.texts.FocalLength; field: "FocalLength" }
            Field { label: block.texts.FocalLength35mm; field: "FocalLength35Mm" }
        }
        Pair {
            Field { label: block.texts.ISOSpeed; field: "ISOSpeed" }
            Field { label: block.texts.MeteringMode; field: "MeteringMode" }
        }
        Pair {
            Field { label: block.texts.Contrast; field: "Contrast" }
            Field { label: block.texts.Saturation; field: "Saturation" }
        }
        Pair {
            Field { label: block.texts.Sharpness; field: "Sharpness" }
            Field { label: block.texts.WhiteBalance; field: "WhiteBalance" }
        }
        Pair {
            Field { label: block.texts.FlashEnergy; field: "FlashEnergy" }
            Field { label: block.texts.FlashMode; field: "FlashMode" }
        }
        Pair {
            Field { label: block.texts.LightSource; field: "LightSource" }
            Field { label: block.texts.Brightness; field: "Brightness" }
        }
        Field { label: block.texts.PhotometricInterpretation; field: "PhotometricInterpretation" }
        Field { label: block.texts.LensMaker; field: "LensMaker" }
        Field { label: block.texts.LensModel; field: "LensModel" }
        Field { label: block.texts.ExifVersion; field: "ExifVersion" }
    }
}
