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
    readonly property var texts: editor ? editor.Texts : ({})

    color: "transparent"
    radius: 6
    border.color: Theme.MainBorderColor
    border.width: 1

    component Caption: Label {
        Layout.fillWidth: true
        StyleClass.text: StyleClass.Txt
        wrapMode: Text.Wrap
    }
    component ColourBox: TextField {
        Layout.fillWidth: true
        StyleClass.input: true
        backgroundColor: Theme.SecondaryBackgroundColor
        borderColor: Theme.MainBorderColor
        borderWidth: 1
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
                    text: column.texts.StrokeColorLabel ?? ""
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
                        delegate: ColorSwatchButton {
                            required property string modelData
                            width: 40
                            height: 30
                            padding: 2
                            swatch: modelData
                            restBorderWidth: 1
                            restBorderColor: Theme.SecondaryBorderColor
                            ToolTip.text: modelData
                            ToolTip.visible: hovered
                            onClicked: column.editor.strokePaletteClicked(modelData)
                        }
                    }
                }
                Caption {
                    text: column.texts.LineWidthLabel ?? ""
                }
                SpinBox {
                    objectName: "LineWidthBox"
                    Layout.fillWidth: true
                    from: 1
                    to: 40
                    stepSize: 1
                    value: column.editor ? column.editor.LineWidth : 4
                    onValueModified: column.editor.lineWidthEdited(value)
                }
            }

            // Text group.
            ColumnLayout {
                objectName: "TextStylePanel"
                Layout.fillWidth: true
                spacing: 8
                visible: column.editor !== null && column.editor.TextGroupShown

                Caption {
                    text: column.texts.TextLabel ?? ""
                }
                TextArea {
                    objectName: "AnnotationTextBox"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 60
                    wrapMode: TextEdit.Wrap
                    font.family: column.editor ? column.editor.TextFontFamily : ""
                    text: column.editor ? column.editor.AnnotationText : ""
                    onTextChanged: if (column.editor && text !== column.editor.AnnotationText)
                        column.editor.annotationTextEdited(text)
                }
                Caption {
                    text: column.texts.FontSizeLabel ?? ""
                }
                SpinBox {
                    objectName: "FontSizeBox"
                    Layout.fillWidth: true
                    from: 8
                    to: 240
                    stepSize: 2
                    value: column.editor ? column.editor.FontSize : 32
                    onValueModified: column.editor.fontSizeEdited(value)
                }
                Caption {
                    text: column.texts.TextBackgroundLabel ?? ""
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
                StyleClass.hover: StyleClass.AltHover
                visible: column.editor !== null && column.editor.ApplyStyleShown
                enabled: column.editor !== null && column.editor.ApplyStyleEnabled
                text: column.texts.ApplyStyleButton ?? ""
                ToolTip.text: column.texts.ApplyStyleButtonTip ?? ""
                ToolTip.visible: hovered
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
                    text: column.texts.HelpText ?? ""
                }
            }
        }
    }
}
