// The editor's style column: its title, the shape group (stroke colour, its palette, line width), the
// text group (text, font size, background), the mosaic group, "apply style to selection" and the help
// box. Which groups show, and every value, come from the editor; edits go back to it.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mervane.Ui

Rectangle {
    id: column

    required property AnnotationEditorViewModel editor
    // Has the editor's keys; "apply style" hands them back to it, so a box being typed in commits first.
    required property Item canvas
    readonly property AnnotationEditorTexts texts: AnnotationEditorTexts {
        chinese: column.editor !== null && column.editor.IsChinese
    }

    color: "transparent"
    radius: 6
    border.color: Theme.MainBorderColor
    border.width: 1

    component Caption: Label {
        Layout.fillWidth: true
        StyleClass.text: StyleClass.Txt
        wrapMode: Text.Wrap
    }
    // The boxes of the column are framed boxes that show on the card in every look, as the stitcher's.
    // A decimal number box that may be left empty (the editor then counts its default), showing whole
    // numbers without decimals.
    component NumberBox: SpinBox {
        id: box

        required property real shown
        required property bool shownEmpty

        signal edited(real value)

        Layout.fillWidth: true
        backgroundColor: Theme.EditorCardNoteBackgroundColor
        borderColor: Theme.SecondaryBorderColor
        decimals: 2
        allowsEmpty: true
        textFromValue: (v, locale) => NumericText.format(v / box.factor, v % box.factor === 0 ? 0 : 2, locale)
        onValueModified: box.edited(box.empty ? NaN : box.realValue)
        // Kept as the editor says even after the user typed into the box.
        Binding on value {
            value: Math.round(box.shown * box.factor)
        }
        Binding on empty {
            value: box.shownEmpty
        }
    }
    component ColourBox: TextField {
        Layout.fillWidth: true
        backgroundColor: Theme.EditorCardNoteBackgroundColor
        borderColor: Theme.SecondaryBorderColor
        borderWidth: 1
        radius: 2
        placeholderText: "#AARRGGBB"
    }

    ScrollView {
        objectName: "StyleScrollViewer"
        anchors.fill: parent
        anchors.margins: 12
        anchors.rightMargin: 4
        contentWidth: availableWidth - 14
        ScrollBar.horizontal.policy: ScrollBar.AlwaysOff

        ColumnLayout {
            width: column.width - 50
            spacing: 8

            Caption {
                objectName: "StyleTitle"
                StyleClass.text: StyleClass.Txt | StyleClass.Bold
                text: column.editor ? column.editor.StyleTitle : ""
            }

            // Shape group (also the colour of texts).
            ColumnLayout {
                objectName: "ShapeStylePanel"
                Layout.fillWidth: true
                spacing: 8
                visible: column.editor !== null && column.editor.ShapeGroupShown

                Caption {
                    text: column.texts.StrokeColorLabel
                }
                ColourBox {
                    objectName: "StrokeColorBox"
                    text: column.editor ? column.editor.StrokeColorText : ""
                    onTextEdited: column.editor.strokeColorEdited(text)
                }
                Grid {
                    objectName: "StrokePalette"
                    Layout.preferredHeight: implicitHeight
                    columns: 6

                    Repeater {
                        model: column.editor ? column.editor.Palette : []
                        delegate: AnnotationPaletteSwatch {
                            required property string modelData
                            colour: modelData
                            onPicked: column.editor.strokePaletteClicked(modelData)
                        }
                    }
                }
                Caption {
                    id: lineWidthLabel

                    text: column.texts.LineWidthLabel
                }
                NumberBox {
                    objectName: "LineWidthBox"
                    label: lineWidthLabel
                    from: 1 * factor
                    to: 40 * factor
                    stepSize: 1 * factor
                    shown: column.editor ? column.editor.LineWidth : 4
                    shownEmpty: column.editor !== null && column.editor.LineWidthEmpty
                    onEdited: value => column.editor.lineWidthEdited(value)
                }
            }

            // Text group.
            ColumnLayout {
                objectName: "TextStylePanel"
                Layout.fillWidth: true
                spacing: 8
                visible: column.editor !== null && column.editor.TextGroupShown

                Caption {
                    id: textLabel

                    text: column.texts.TextLabel
                }
                TextArea {
                    objectName: "AnnotationTextBox"
                    backgroundColor: Theme.EditorCardNoteBackgroundColor
                    borderColor: Theme.SecondaryBorderColor
                    borderWidth: 1
                    radius: 2
                    label: textLabel
                    Layout.fillWidth: true
                    Layout.preferredHeight: 60
                    wrapMode: TextEdit.Wrap
                    font.family: column.editor ? column.editor.TextFontFamily : ""
                    text: column.editor ? column.editor.AnnotationText : ""
                    onTextChanged: if (column.editor && text !== column.editor.AnnotationText)
                        column.editor.annotationTextEdited(text)
                }
                Caption {
                    id: fontSizeLabel

                    text: column.texts.FontSizeLabel
                }
                NumberBox {
                    objectName: "FontSizeBox"
                    label: fontSizeLabel
                    from: 8 * factor
                    to: 240 * factor
                    stepSize: 2 * factor
                    shown: column.editor ? column.editor.FontSize : 32
                    shownEmpty: column.editor !== null && column.editor.FontSizeEmpty
                    onEdited: value => column.editor.fontSizeEdited(value)
                }
                Caption {
                    text: column.texts.TextBackgroundLabel
                }
                ColourBox {
                    objectName: "TextBackgroundBox"
                    text: column.editor ? column.editor.TextBackgroundText : ""
                    onTextEdited: column.editor.textBackgroundEdited(text)
                }
            }

            AnnotationMosaicGroup {
                Layout.fillWidth: true
                visible: column.editor !== null && column.editor.MosaicGroupShown
                editor: column.editor
            }

            Button {
                objectName: "ApplyStyleButton"
                Layout.fillWidth: true
                Layout.topMargin: 8
                StyleClass.frame: StyleClass.MainBtn
                // Framed: its fill is the card's own colour in the light look.
                borderColor: Theme.MainBorderColor
                borderWidth: 1
                StyleClass.hover: StyleClass.AltHover
                visible: column.editor !== null && column.editor.ApplyStyleShown
                enabled: column.editor !== null && column.editor.ApplyStyleEnabled
                text: column.texts.ApplyStyleButton
                ToolTip.text: column.texts.ApplyStyleButtonTip
                ToolTip.visible: hovered
                onPressed: column.canvas.forceActiveFocus(Qt.MouseFocusReason)
                onClicked: column.editor.ApplyStyleToSelected()
            }

            Rectangle {
                Layout.fillWidth: true
                Layout.topMargin: 8
                Layout.preferredHeight: help.implicitHeight + 18
                radius: 5
                color: Theme.MenuButtonColor

                Caption {
                    id: help

                    objectName: "HelpText"
                    anchors.fill: parent
                    anchors.margins: 9
                    text: column.texts.HelpText
                }
            }
        }
    }
}
