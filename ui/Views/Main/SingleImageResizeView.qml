pragma ComponentBehavior: Bound
// The single-image resize view: width and height chained by the aspect ratio, the JPEG quality, the
// target format, and Reset/Cancel, Overwrite original (behind a confirmation) and Save as.
import QtQuick
import QtQuick.Controls
import Mervane.Ui

Item {
    id: root

    required property MainViewModel vm
    readonly property TranslationViewModel texts: vm.Translation
    readonly property SingleImageResizeController controller: SingleImageResizeController {
        vm: root.vm
    }
    // The light and glass looks lay grey veils over the window's texture; the dark one shades it.
    signal closeRequested

    implicitWidth: 520
    implicitHeight: content.implicitHeight + bar.height

    component Caption: Text {
        font.pixelSize: 14
        font.weight: Font.Medium
        color: Theme.PageTextColor
    }
    // The size boxes and the format list are framed boxes on the secondary background.
    component SizeBox: NumTextBox {
        width: 195
        height: 35
        StyleClass.input: true
        radius: 4
    }

    Rectangle {
        objectName: "BgPanel"
        anchors.fill: parent
        color: Theme.ShadedPageBackgroundColor
    }
    Rectangle {
        objectName: "MainBorder"
        width: parent.width
        height: content.height
        color: Theme.PageVeilColor
    }

    Column {
        id: content

        objectName: "ParentContainer"
        width: parent.width
        opacity: root.controller.IsSaving ? 0.1 : 1
        enabled: !root.controller.IsSaving
        padding: 30
        spacing: 30

        Row {
            spacing: 5
            Column {
                spacing: 5
                Caption {
                    id: widthLabel
                    text: root.texts.Width
                }
                SizeBox {
                    objectName: "PixelWidthTextBox"
                    label: widthLabel
                    text: root.controller.WidthText
                    ToolTip.text: root.texts.SizeTooltip
                    Keys.onReleased: root.controller.widthEdited(text)
                }
            }
            IconButton {
                objectName: "LinkChainButton"
                Accessible.name: root.texts.ReadAbleAspectRatio
                // A toggle: checked while width and height keep the picture's aspect ratio (put back
                // when assistive tools start, where Qt reads a plain button as none).
                Accessible.checkable: true
                Accessible.checked: root.controller.IsLinked
                Accessible.onCheckableChanged: if (!Accessible.checkable) Accessible.checkable = true
                Accessible.onCheckedChanged: if (Accessible.checked !== root.controller.IsLinked)
                    Accessible.checked = Qt.binding(() => root.controller.IsLinked)
                width: 38
                height: 35
                anchors.bottom: parent.bottom
                iconImage: root.controller.IsLinked ? "LinkChainImage" : "UnlinkChainImage"
                iconWidth: 21
                iconHeight: 21
                StyleClass.hover: StyleClass.AltHover
                onClicked: root.controller.toggleAspectRatio()
            }
            Column {
                spacing: 5
                Caption {
                    id: heightLabel
                    text: root.texts.Height
                }
                SizeBox {
                    objectName: "PixelHeightTextBox"
                    label: heightLabel
                    text: root.controller.HeightText
                    ToolTip.text: root.texts.SizeTooltip
                    Keys.onReleased: root.controller.heightEdited(text)
                }
            }
        }
        Row {
            spacing: 48
            Column {
                spacing: 2
                Caption {
                    id: qualityLabel
                    text: root.texts.Quality
                }
                Row {
                    spacing: 8
                    CustomSlider {
                        objectName: "QualitySlider"
                        label: qualityLabel
                        width: 190
                        from: 1
                        to: 100
                        stepSize: 1
                        snapMode: Slider.SnapAlways
                        enabled: root.controller.IsQualityEnabled
                        value: root.controller.Quality
                        onMoved: root.controller.qualityMoved(value)
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        color: Theme.PageTextColor
                        text: root.controller.Quality
                    }
                }
            }
            Column {
                spacing: 5
                Caption {
                    id: conversionLabel
                    text: root.texts.ConvertTo
                }
                ComboBox {
                    objectName: "ConversionComboBox"
                    label: conversionLabel
                    width: 195
                    height: 30
                    StyleClass.input: true
                    model: [root.texts.NoConversion, ".png", ".jpg", ".webp", ".avif", ".heic", ".jxl"]
                    // Read again with each new model (a language switch gives one).
                    currentIndex: model !== undefined ? root.controller.ConversionIndex : -1
                    onActivated: index => root.controller.selectConversion(index)
                }
            }
        }
    }

    Rectangle {
        id: bar

        anchors.bottom: parent.bottom
        width: parent.width
        height: 80
        color: Theme.PageFooterBackgroundColor
        enabled: !root.controller.IsSaving

        Row {
            anchors.centerIn: parent
            spacing: 12
            Button {
                id: cancelOrReset
                objectName: root.controller.IsChanged ? "ResetButton" : "CancelButton"
                width: 140
                StyleClass.frame: StyleClass.BorderStyleMainBtn
                // In the light and glass looks Cancel lights up in the secondary accent colour.
                StyleClass.hover: root.controller.IsChanged ? StyleClass.AltHover : Theme.ResetButtonHoverClass
                foreground: Theme.MainTextColor
                text: root.controller.IsChanged ? root.texts.Reset : root.texts.Cancel
                onClicked: root.controller.IsChanged ? root.controller.reset() : root.closeRequested()
            }
            Button {
                objectName: "OverwriteButton"
                width: 140
                StyleClass.frame: StyleClass.BorderStyleMainBtn
                StyleClass.hover: StyleClass.ErrorHover
                text: root.texts.OverwriteOriginal
                enabled: root.controller.ConversionIndex === 0
                onClicked: confirm.open()

                OverwriteConfirmation {
                    id: confirm

                    objectName: "OverwriteConfirmation"
                    warning: root.texts.OverwriteOriginalWarning
                    confirmText: root.texts.ConfirmOverwrite
                    onConfirmed: root.controller.save()
                }
            }
            Button {
                objectName: "SaveAsButton"
                width: 140
                StyleClass.frame: StyleClass.BorderStyleMainBtn
                StyleClass.hover: StyleClass.AccentHover
                backgroundColor: Theme.AccentColor
                foreground: Theme.AccentTextColor
                text: root.texts.SaveAs
                onClicked: root.controller.chooseAndSaveAs()
            }
        }
    }

    SpinWaiter {
        anchors.centerIn: parent
        visible: root.controller.IsSaving
    }
}
