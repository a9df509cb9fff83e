// The mosaic group of the editor's style column: the three effects, the brush width, the block size
// (or blur strength), the colour (picker, typed hex colour, palette) and the tint or cover strength.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mervane.Ui

ColumnLayout {
    id: group

    required property AnnotationEditorViewModel editor
    readonly property var texts: editor ? editor.Texts : ({})

    objectName: "MosaicStylePanel"
    spacing: 8

    component Caption: Label {
        Layout.fillWidth: true
        StyleClass.text: StyleClass.Txt
        wrapMode: Text.Wrap
    }
    component StyleChoice: Button {
        id: choice

        required property int style
        required property string name
        required property string hint
        property color sample: Theme.MainTextColorFaded
        readonly property bool chosen: group.editor !== null && group.editor.MosaicStyle === style

        Layout.fillWidth: true
        // The three share the row equally, whatever their texts.
        Layout.preferredWidth: 1
        padding: 5
        radius: 4
        backgroundColor: chosen ? Theme.EditorChoiceColor : "transparent"
        borderColor: chosen ? Theme.EditorChoiceBorderColor : Theme.SecondaryBorderColor
        borderWidth: chosen ? 2 : 1
        StyleClass.hover: StyleClass.AltHover
        onClicked: group.editor.selectMosaicStyle(style)
        contentItem: Column {
            spacing: 4
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(72, choice.availableWidth)
                height: 38
                radius: 4
                color: choice.sample
            }
            Label {
                width: choice.availableWidth
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                text: choice.name
            }
            Label {
                width: choice.availableWidth
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                font.pixelSize: 10
                opacity: 0.8
                text: choice.hint
            }
        }
    }

    Caption {
        text: group.texts.MosaicStyleLabel ?? ""
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 6
        StyleChoice {
            objectName: "MosaicPixelStyleButton"
            style: 0
            name: group.texts.MosaicPixelStyleText ?? ""
            hint: group.texts.MosaicPixelStyleHint ?? ""
            sample: Theme.SecondaryBorderColor
        }
        StyleChoice {
            objectName: "MosaicBlurStyleButton"
            style: 1
            name: group.texts.MosaicBlurStyleText ?? ""
            hint: group.texts.MosaicBlurStyleHint ?? ""
            sample: Theme.TertiaryBorderColor
        }
        StyleChoice {
            objectName: "MosaicSolidStyleButton"
            style: 2
            name: group.texts.MosaicSolidStyleText ?? ""
            hint: group.texts.MosaicSolidStyleHint ?? ""
            sample: group.editor ? group.editor.MosaicColor : "transparent"
        }
    }

    Caption {
        text: group.texts.MosaicBrushSizeLabel ?? ""
    }
    ComboBox {
        objectName: "MosaicBrushSizeCombo"
        Layout.fillWidth: true
        StyleClass.input: true
        model: [group.texts.MosaicBrushThinText ?? "", group.texts.MosaicBrushNormalText ?? "",
            group.texts.MosaicBrushWideText ?? "", group.texts.MosaicBrushExtraWideText ?? ""]
        currentIndex: group.editor ? group.editor.BrushIndex : 1
        ToolTip.text: group.texts.MosaicBrushSizeComboTip ?? ""
        ToolTip.visible: hovered
        onHighlightedIndexChanged: if (popup.visible && highlightedIndex >= 0)
            group.editor.brushIndexChosen(highlightedIndex)
        onActivated: index => group.editor.brushIndexChosen(index)
        popup.onClosed: group.editor.brushDropDownClosed()
    }

    RowLayout {
        Layout.fillWidth: true
        Caption {
            text: group.texts.MosaicSizeLabel ?? ""
        }
        Label {
            objectName: "MosaicSizeValueText"
            StyleClass.text: StyleClass.Txt | StyleClass.Bold
            text: group.editor ? group.editor.MosaicSizeValueText : ""
        }
    }
    Slider {
        objectName: "MosaicSizeSlider"
        Layout.fillWidth: true
        variant: ControlTheme.SetBg
        backgroundColor: Theme.SecondaryBorderColor
        borderColor: Theme.MainBorderColor
        borderWidth: 1
        radius: 7
        from: 4
        to: 48
        value: group.editor ? group.editor.MosaicSize : 16
        ToolTip.text: group.texts.MosaicSizeSliderTip ?? ""
        ToolTip.visible: hovered
        onMoved: group.editor.mosaicSizeMoved(value)
        onPressedChanged: if (!pressed)
            group.editor.sliderReleased()
    }

    Caption {
        text: group.texts.MosaicColorLabel ?? ""
    }
    Button {
        id: pickerButton

        objectName: "OpenMosaicColorPickerButton"
        Layout.fillWidth: true
        Layout.preferredHeight: 42
        StyleClass.frame: StyleClass.MainBtn
        StyleClass.hover: StyleClass.AltHover
        text: group.texts.OpenMosaicColorPickerText ?? ""
        ToolTip.text: group.texts.OpenMosaicColorPickerButtonTip ?? ""
        ToolTip.visible: hovered
        onClicked: {
            picker.active = true;
            picker.item.open();
        }
        contentItem: RowLayout {
            spacing: 8
            Rectangle {
                objectName: "MosaicPickerButtonSwatch"
                Layout.preferredWidth: 26
                Layout.preferredHeight: 26
                radius: 4
                border.color: Theme.SecondaryTextColor
                color: group.editor ? group.editor.MosaicColor : "transparent"
            }
            Label {
                Layout.fillWidth: true
                StyleClass.text: StyleClass.Txt | StyleClass.Bold
                elide: Text.ElideRight
                text: pickerButton.text
            }
            Label {
                StyleClass.text: StyleClass.Txt
                text: "▼"
            }
        }
        // Made when first opened.
        Loader {
            id: picker

            active: false
            sourceComponent: AnnotationColorPicker {
                x: -width - 8
                editor: group.editor
            }
        }
    }
    Caption {
        font.pixelSize: 11
        opacity: 0.82
        text: group.texts.MosaicColorPickerHint ?? ""
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 6
        TextField {
            id: hexBox

            objectName: "MosaicColorHexBox"
            Layout.fillWidth: true
            StyleClass.input: true
            backgroundColor: Theme.SecondaryBackgroundColor
            borderColor: Theme.MainBorderColor
            borderWidth: 1
            placeholderText: group.texts.HexWatermark ?? ""
            text: group.editor ? group.editor.HexText : ""
            ToolTip.text: group.texts.MosaicColorHexBoxTip ?? ""
            ToolTip.visible: hovered
            onTextEdited: group.editor.hexEdited(text)
            Keys.onReturnPressed: event => {
                group.editor.hexEnter();
                event.accepted = true;
            }
            Keys.onEnterPressed: event => {
                group.editor.hexEnter();
                event.accepted = true;
            }
            onActiveFocusChanged: if (!activeFocus && group.editor)
                group.editor.hexFocusLost()
        }
        Button {
            objectName: "ApplyMosaicColorButton"
            StyleClass.frame: StyleClass.MainBtn
            StyleClass.hover: StyleClass.AccentHover
            Layout.minimumWidth: 116
            text: group.texts.ApplyMosaicColorButton ?? ""
            ToolTip.text: group.texts.ApplyMosaicColorButtonTip ?? ""
            ToolTip.visible: hovered
            onClicked: group.editor.applyTypedColor()
        }
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        Rectangle {
            objectName: "MosaicCurrentColorSwatch"
            Layout.preferredWidth: 28
            Layout.preferredHeight: 28
            radius: 4
            border.color: Theme.SecondaryTextColor
            color: group.editor ? group.editor.MosaicColor : "transparent"
        }
        Caption {
            objectName: "MosaicCurrentColorValueText"
            StyleClass.text: StyleClass.Txt | StyleClass.Bold
            text: group.editor ? group.editor.ColorCaption : ""
        }
    }
    Caption {
        font.pixelSize: 11
        opacity: 0.82
        text: group.texts.MosaicPaletteLabel ?? ""
    }
    Grid {
        objectName: "MosaicPalette"
        Layout.preferredHeight: implicitHeight
        columns: 6
        Repeater {
            model: group.editor ? group.editor.Palette : []
            delegate: ColorSwatchButton {
                required property string modelData
                width: 40
                height: 30
                swatch: modelData
                restBorderWidth: 1
                restBorderColor: Theme.SecondaryBorderColor
                ToolTip.text: modelData
                ToolTip.visible: hovered
                onClicked: group.editor.mosaicPaletteClicked(modelData)
            }
        }
    }
    RowLayout {
        Layout.fillWidth: true
        Caption {
            text: group.editor ? group.editor.StrengthLabel : ""
        }
        Label {
            objectName: "MosaicColorStrengthValueText"
            StyleClass.text: StyleClass.Txt | StyleClass.Bold
            text: group.editor ? group.editor.StrengthValueText : ""
        }
    }
    Slider {
        objectName: "MosaicColorStrengthSlider"
        Layout.fillWidth: true
        variant: ControlTheme.SetBg
        backgroundColor: Theme.SecondaryBorderColor
        borderColor: Theme.MainBorderColor
        borderWidth: 1
        radius: 7
        from: 0
        to: 100
        value: group.editor ? group.editor.Strength : 0
        ToolTip.text: group.texts.MosaicColorStrengthSliderTip ?? ""
        ToolTip.visible: hovered
        onMoved: group.editor.strengthMoved(value)
        onPressedChanged: if (!pressed)
            group.editor.sliderReleased()
    }
}
