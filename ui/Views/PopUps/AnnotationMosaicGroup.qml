// The mosaic group of the editor's style column: the three effects, the brush width, the block size
// (or blur strength), the colour (picker, typed hex colour, palette) and the tint or cover strength.
// Without bound component scopes: Qt 6.4's Loader cannot make a component of a bound document, and
// the colour picker comes from one.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mervane.Ui

ColumnLayout {
    id: group

    required property AnnotationEditorViewModel editor
    readonly property AnnotationEditorTexts texts: AnnotationEditorTexts {
        chinese: group.editor !== null && group.editor.IsChinese
    }

    objectName: "MosaicStylePanel"
    spacing: 8

    // The sample bar of a brush width (0 thin to 3 extra wide), as thick as the brush draws.
    function barHeight(level: int): int {
        return level <= 0 ? 4 : level === 1 ? 8 : level === 2 ? 14 : 20;
    }

    component Caption: Label {
        Layout.fillWidth: true
        StyleClass.text: StyleClass.Txt
        wrapMode: Text.Wrap
    }
    // An effect button: its preview (72 x 38), name and hint; the current effect is drawn chosen.
    component StyleChoice: Button {
        id: choice

        required property int style
        required property string name
        required property string hint
        // The preview's items, laid in its 72 x 38 box.
        default property alias preview: previewBox.data
        readonly property bool chosen: group.editor !== null && group.editor.MosaicStyle === style

        Layout.fillWidth: true
        // The three share the row equally, whatever their texts.
        Layout.preferredWidth: 1
        padding: 5
        radius: 4
        backgroundColor: chosen ? Theme.EditorChoiceColor : Theme.EditorChoiceRestColor
        borderColor: chosen ? Theme.EditorChoiceBorderColor : Theme.EditorChoiceRestBorderColor
        borderWidth: chosen ? 2 : 1
        StyleClass.hover: StyleClass.AltHover
        // Its name for assistive tools (the content draws it).
        text: name
        onClicked: group.editor.selectMosaicStyle(style)
        contentItem: Column {
            spacing: 4
            Item {
                id: previewBox

                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(72, choice.availableWidth)
                height: 38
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
    // The brush widths' entries: a sample bar as thick as the brush draws, beside its name.
    component BrushRow: Item {
        id: row

        required property int entry
        property color textColor: Theme.MainTextColor
        readonly property int level: Math.max(0, Math.min(3, entry))

        implicitWidth: 72 + name.implicitWidth
        // A row two pixels higher for each wider brush.
        implicitHeight: 26 + 2 * level

        Rectangle {
            objectName: "BrushSampleBar"
            anchors.verticalCenter: parent.verticalCenter
            width: 64
            height: group.barHeight(row.level)
            radius: height / 2
            color: "#48A9E6"
        }
        Text {
            id: name

            x: 72
            anchors.verticalCenter: parent.verticalCenter
            width: row.width - 72
            elide: Text.ElideRight
            textFormat: Text.PlainText
            font.pixelSize: 12
            color: row.textColor
            text: group.brushNames[row.entry] ?? ""
        }
    }
    readonly property list<string> brushNames: [group.texts.MosaicBrushThinText,
        group.texts.MosaicBrushNormalText, group.texts.MosaicBrushWideText,
        group.texts.MosaicBrushExtraWideText]

    Caption {
        text: group.texts.MosaicStyleLabel
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 6
        StyleChoice {
            objectName: "MosaicPixelStyleButton"
            style: 0
            name: group.texts.MosaicPixelStyleText
            hint: group.texts.MosaicPixelStyleHint
            // Six blocks of greys: pixels that keep the picture's own colours.
            Grid {
                id: pixels

                anchors.fill: parent
                columns: 3
                Repeater {
                    model: ["#263238", "#90A4AE", "#ECEFF1", "#B0BEC5", "#455A64", "#CFD8DC"]
                    delegate: Rectangle {
                        required property string modelData
                        width: pixels.width / 3
                        height: 38 / 2
                        color: modelData
                    }
                }
            }
        }
        StyleChoice {
            objectName: "MosaicBlurStyleButton"
            style: 1
            name: group.texts.MosaicBlurStyleText
            hint: group.texts.MosaicBlurStyleHint
            // The same greys run into one another.
            Rectangle {
                anchors.fill: parent
                radius: 8
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: "#263238" }
                    GradientStop { position: 0.45; color: "#90A4AE" }
                    GradientStop { position: 1; color: "#ECEFF1" }
                }
            }
        }
        StyleChoice {
            objectName: "MosaicSolidStyleButton"
            style: 2
            name: group.texts.MosaicSolidStyleText
            hint: group.texts.MosaicSolidStyleHint
            // The current mosaic colour.
            Rectangle {
                objectName: "MosaicSolidPreview"
                anchors.fill: parent
                radius: 4
                color: group.editor ? group.editor.MosaicColor : "black"
            }
        }
    }

    Caption {
        text: group.texts.MosaicBrushSizeLabel
    }
    ComboBox {
        id: brushCombo

        objectName: "MosaicBrushSizeCombo"
        Layout.fillWidth: true
        StyleClass.input: true
        // The box shows the chosen entry's sample bar before its name.
        Layout.preferredHeight: 32
        leftPadding: 4 + 72
        model: group.brushNames
        currentIndex: group.editor ? group.editor.BrushIndex : 1
        ToolTip.text: group.texts.MosaicBrushSizeComboTip
        ToolTip.visible: hovered
        onHighlightedIndexChanged: if (popup.visible && highlightedIndex >= 0)
            group.editor.brushIndexChosen(highlightedIndex)
        onActivated: index => group.editor.brushIndexChosen(index)
        popup.onClosed: group.editor.brushDropDownClosed()
        delegate: ItemDelegate {
            id: brushItem

            required property int index
            readonly property bool selected: brushCombo.currentIndex === index

            objectName: "MosaicBrushItem" + index
            text: group.brushNames[index] ?? ""
            width: ListView.view ? ListView.view.width : implicitWidth
            leftPadding: 8
            rightPadding: 8
            topPadding: 2
            bottomPadding: 2
            hoverEnabled: true
            highlighted: brushCombo.highlightedIndex === index
            contentItem: BrushRow {
                entry: brushItem.index
                textColor: brushItem.selected || brushItem.hovered ? Theme.SecondaryTextColor : brushCombo.foreground
            }
            background: Rectangle {
                color: brushItem.selected ? Theme.AccentColor : brushItem.hovered ? Theme.SecondaryAccentColor
                                                                                    : "transparent"
                border.color: Theme.SecondaryAccentColor
                border.width: brushItem.highlighted ? 1 : 0
            }
        }
        Rectangle {
            objectName: "MosaicBrushChosenBar"
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            width: 64
            height: group.barHeight(brushCombo.currentIndex)
            radius: height / 2
            color: "#48A9E6"
        }
    }

    RowLayout {
        Layout.fillWidth: true
        Caption {
            text: group.texts.MosaicSizeLabel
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
        ToolTip.text: group.texts.MosaicSizeSliderTip
        ToolTip.visible: hovered
        onMoved: group.editor.mosaicSizeMoved(value)
        onPressedChanged: if (!pressed)
            group.editor.sliderReleased()
    }

    Caption {
        text: group.texts.MosaicColorLabel
    }
    Button {
        id: pickerButton

        objectName: "OpenMosaicColorPickerButton"
        Layout.fillWidth: true
        Layout.preferredHeight: 42
        StyleClass.frame: StyleClass.MainBtn
        // Framed: its fill is the card's own colour in the light look.
        borderColor: Theme.MainBorderColor
        borderWidth: 1
        StyleClass.hover: StyleClass.AltHover
        text: group.texts.OpenMosaicColorPickerText
        ToolTip.text: group.texts.OpenMosaicColorPickerButtonTip
        ToolTip.visible: hovered
        onClicked: {
            picker.active = true;
            (picker.item as AnnotationColorPicker).open();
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
        text: group.texts.MosaicColorPickerHint
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 6
        TextField {
            id: hexBox

            objectName: "MosaicColorHexBox"
            Layout.fillWidth: true
            // Framed as the style column's boxes.
            backgroundColor: Theme.EditorCardNoteBackgroundColor
            borderColor: Theme.SecondaryBorderColor
            borderWidth: 1
            radius: 2
            placeholderText: group.texts.HexWatermark
            text: group.editor ? group.editor.HexText : ""
            ToolTip.text: group.texts.MosaicColorHexBoxTip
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
            // Framed: its fill is the card's own colour in the light look.
            borderColor: Theme.MainBorderColor
            borderWidth: 1
            StyleClass.hover: StyleClass.AccentHover
            Layout.minimumWidth: 116
            text: group.texts.ApplyMosaicColorButton
            ToolTip.text: group.texts.ApplyMosaicColorButtonTip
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
        text: group.texts.MosaicPaletteLabel
    }
    Grid {
        objectName: "MosaicPalette"
        Layout.preferredHeight: implicitHeight
        columns: 6
        Repeater {
            model: group.editor ? group.editor.Palette : []
            delegate: AnnotationPaletteSwatch {
                required property string modelData
                colour: modelData
                onPicked: group.editor.mosaicPaletteClicked(modelData)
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
        ToolTip.text: group.texts.MosaicColorStrengthSliderTip
        ToolTip.visible: hovered
        onMoved: group.editor.strengthMoved(value)
        onPressedChanged: if (!pressed)
            group.editor.sliderReleased()
    }
}
