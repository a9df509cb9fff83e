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
        copyName: block.texts.Copy
        padding: 10
        boxWidth: block.boxWidth()
    }
    component WideField: Field {
        boxWidth: Math.max(60, block.info ? block.info.TextBoxXxlWidth : 630)
    }
    // The camera rows: two share a line, each at most half of it (and at most the usual width), so
    // that both fields of a pair show whole; a row standing alone takes the same width and lines up
    // with the pairs' columns.
    component CameraField: Field {
        boxWidth: Math.max(40, Math.min(block.boxWidth(),
                                        (cameraSection.rowsWidth - cameraSection.rowSpacing) / 2 - chromeWidth))
    }
    // Two camera rows that always share a line.
    component Pair: Row {
        spacing: cameraSection.rowSpacing
    }

    InfoSection {
        info: block.info
        iconData: "AtGeometry"
        enabled: block.available
        InfoRow {
            info: block.info
            copyName: block.texts.Copy
            padding: 10
            label: block.texts.DateTaken
            copyText: block.exif ? block.exif.DateTaken : ""
            DateTimePickerButtons {
                texts: block.texts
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
                // The map services by their own names.
                Accessible.name: "Google"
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
                Accessible.name: "Bing"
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
            copyName: block.texts.Copy
            padding: 10
            label: block.texts.ColorRepresentation
            copyText: block.exif && block.exif.ColorRepresentation >= 0 ? block.exif.ColorRepresentation : ""
            ComboBox {
                id: colourBox
                objectName: "ColorRepresentationBox"
                StyleClass.input: true
                width: Math.max(180, block.boxWidth())
                height: 32
                model: block.exif ? block.exif.ColorRepresentations : []
                currentIndex: block.exif ? block.controller.colorRepresentationIndex(block.exif.ColorRepresentation) : -1
                onActivated: index => block.controller.writeColorRepresentation(index)
            }
        }
        InfoRow {
            info: block.info
            copyName: block.texts.Copy
            padding: 10
            label: block.texts.ResolutionUnit
            copyText: unitBox.currentText
            ComboBox {
                id: unitBox
                objectName: "ResolutionUnitBox"
                StyleClass.input: true
                width: Math.max(180, block.boxWidth())
                height: 32
                model: block.exif ? block.exif.ResolutionUnits : []
                // Shown, not chosen: the read-only fill.
                backgroundColor: Theme.DisabledBackgroundColor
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
            copyName: block.texts.Copy
            padding: 10
            label: block.texts.Compression
            copyText: block.exif && block.exif.Compression >= 0 ? block.exif.Compression : ""
            ComboBox {
                id: compressionBox
                objectName: "CompressionBox"
                StyleClass.input: true
                width: Math.max(180, block.boxWidth())
                height: 32
                model: block.exif ? block.exif.Compressions : []
                // Shown, not chosen: the read-only fill.
                backgroundColor: Theme.DisabledBackgroundColor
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
        id: cameraSection
        info: block.info
        iconData: "ImageInfoGeometry"
        enabled: block.available
        Pair {
            CameraField { label: block.texts.CameraMaker; field: "CameraMaker" }
            CameraField { label: block.texts.CameraModel; field: "CameraModel" }
        }
        Pair {
            CameraField { label: block.texts.Fnumber; field: "FNumber" }
            CameraField { label: block.texts.MaxAperture; field: "MaxAperture" }
        }
        Pair {
            CameraField { label: block.texts.ExposureBias; field: "ExposureBias" }
            CameraField { label: block.texts.ExposureTime; field: "ExposureTime" }
        }
        Pair {
            CameraField { label: block.texts.ExposureProgram; field: "ExposureProgram" }
            CameraField { label: block.texts.DigitalZoom; field: "DigitalZoom" }
        }
        Pair {
            CameraField { label: block.texts.FocalLength; field: "FocalLength" }
            CameraField { label: block.texts.FocalLength35mm; field: "FocalLength35Mm" }
        }
        Pair {
            CameraField { label: block.texts.ISOSpeed; field: "ISOSpeed" }
            CameraField { label: block.texts.MeteringMode; field: "MeteringMode" }
        }
        Pair {
            CameraField { label: block.texts.Contrast; field: "Contrast" }
            CameraField { label: block.texts.Saturation; field: "Saturation" }
        }
        Pair {
            CameraField { label: block.texts.Sharpness; field: "Sharpness" }
            CameraField { label: block.texts.WhiteBalance; field: "WhiteBalance" }
        }
        Pair {
            CameraField { label: block.texts.FlashEnergy; field: "FlashEnergy" }
            CameraField { label: block.texts.FlashMode; field: "FlashMode" }
        }
        Pair {
            CameraField { label: block.texts.LightSource; field: "LightSource" }
            CameraField { label: block.texts.Brightness; field: "Brightness" }
        }
        CameraField { label: block.texts.PhotometricInterpretation; field: "PhotometricInterpretation" }
        CameraField { label: block.texts.LensMaker; field: "LensMaker" }
        CameraField { label: block.texts.LensModel; field: "LensModel" }
        CameraField { label: block.texts.ExifVersion; field: "ExifVersion" }
    }
}
