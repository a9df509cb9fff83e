// The mosaic colour's full picker, opened beside its button: a hue and saturation spectrum with a
// brightness slider, the colour's red, green and blue components, a hex box and the palette. Every pick is shown at once (the next stroke and a
// selected stroke take it); "Confirm selection" commits it and closes the picker.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mervane.Ui

Popup {
    id: picker

    required property AnnotationEditorViewModel editor
    readonly property AnnotationEditorTexts texts: AnnotationEditorTexts {
        chinese: picker.editor !== null && picker.editor.IsChinese
    }
    // The picker's own colour, as hue, saturation and brightness (hue below 0: grey).
    property real hue: 0
    property real saturation: 0
    property real brightness: 0
    // A colour text turned into a colour.
    property color scratch: "transparent"

    function show(colour: color) {
        hue = colour.hsvHue;
        saturation = colour.hsvSaturation;
        brightness = colour.hsvValue;
    }
    function pick(h: real, s: real, v: real) {
        show(picker.editor.pickerPicked(h, s, v));
    }
    function pickRgb(red: int, green: int, blue: int) {
        scratch = Qt.rgba(red / 255, green / 255, blue / 255, 1);
        pick(scratch.hsvHue, scratch.hsvSaturation, scratch.hsvValue);
    }
    function pickText(text: string) {
        if (!/^#([0-9a-fA-F]{6}|[0-9a-fA-F]{8})$/.test(text))
            return;
        scratch = text;
        pick(scratch.hsvHue, scratch.hsvSaturation, scratch.hsvValue);
    }

    objectName: "MosaicColorFlyout"
    width: 310
    padding: 10
    focus: true
    onAboutToShow: if (editor) {
        scratch = editor.MosaicColor;
        show(scratch);
    }

    Connections {
        target: picker.editor
        function onPickerConfirmed() {
            picker.close();
        }
    }

    background: Rectangle {
        radius: 6
        color: Theme.MenuBackgroundColor
        border.color: Theme.MainBorderColor
    }

    contentItem: ColumnLayout {
        spacing: 10

        Label {
            objectName: "MosaicColorFlyoutTitle"
            Layout.fillWidth: true
            StyleClass.text: StyleClass.Txt | StyleClass.Bold
            wrapMode: Text.Wrap
            text: picker.texts.MosaicColorFlyoutTitle
        }
        // Hue from left to right, saturation from top (full) to bottom (none), at full brightness.
        Rectangle {
            id: spectrum

            objectName: "MosaicColorSpectrum"
            Layout.fillWidth: true
            Layout.preferredHeight: 150
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0 / 6; color: Qt.hsva(0 / 6, 1, 1, 1) }
                GradientStop { position: 1 / 6; color: Qt.hsva(1 / 6, 1, 1, 1) }
                GradientStop { position: 2 / 6; color: Qt.hsva(2 / 6, 1, 1, 1) }
                GradientStop { position: 3 / 6; color: Qt.hsva(3 / 6, 1, 1, 1) }
                GradientStop { position: 4 / 6; color: Qt.hsva(4 / 6, 1, 1, 1) }
                GradientStop { position: 5 / 6; color: Qt.hsva(5 / 6, 1, 1, 1) }
                GradientStop { position: 6 / 6; color: Qt.hsva(0, 1, 1, 1) }
            }
            Rectangle {
                anchors.fill: parent
                gradient: Gradient {
                    GradientStop { position: 0; color: Qt.hsva(0, 0, 1, 0) }
                    GradientStop { position: 1; color: Qt.hsva(0, 0, 1, 1) }
                }
            }
            Rectangle {
                x: Math.max(0, picker.hue) * spectrum.width - width / 2
                y: (1 - picker.saturation) * spectrum.height - height / 2
                width: 12
                height: 12
                radius: 6
                color: "transparent"
                border.color: Theme.SecondaryTextColor
                border.width: 2
            }
            MouseArea {
                anchors.fill: parent
                preventStealing: true
                function pickAt(x: real, y: real) {
                    picker.pick(Math.min(Math.max(x / width, 0), 0.9999), 1 - Math.min(Math.max(y / height, 0), 1),
                                picker.brightness);
                }
                onPressed: mouse => pickAt(mouse.x, mouse.y)
                onPositionChanged: mouse => pickAt(mouse.x, mouse.y)
            }
        }
        Slider {
            objectName: "MosaicColorBrightness"
            Layout.fillWidth: true
            from: 0
            to: 1
            value: picker.brightness
            onMoved: picker.pick(picker.hue, picker.saturation, value)
        }
        // The components of the colour on show, each 0 to 255.
        RowLayout {
            id: components

            readonly property color shown: picker.editor ? picker.editor.MosaicColor : "black"

            Layout.fillWidth: true
            spacing: 6
            Repeater {
                model: ["R", "G", "B"]
                delegate: RowLayout {
                    id: component

                    required property int index
                    required property string modelData

                    spacing: 3
                    Label {
                        StyleClass.text: StyleClass.Txt
                        text: component.modelData
                    }
                    SpinBox {
                        objectName: "MosaicColorComponent" + component.modelData
                        Layout.preferredWidth: 72
                        from: 0
                        to: 255
                        // Kept as the colour on show, also after a number was typed.
                        Binding on value {
                            value: Math.round([components.shown.r, components.shown.g, components.shown.b][component.index] * 255)
                        }
                        onValueModified: {
                            const parts = [components.shown.r, components.shown.g, components.shown.b].map(c => Math.round(c * 255));
                            parts[component.index] = value;
                            picker.pickRgb(parts[0], parts[1], parts[2]);
                        }
                    }
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Rectangle {
                Layout.preferredWidth: 28
                Layout.preferredHeight: 28
                radius: 4
                border.color: Theme.SecondaryTextColor
                color: picker.editor ? picker.editor.MosaicColor : "transparent"
            }
            TextField {
                objectName: "MosaicColorPickerHex"
                Layout.fillWidth: true
                StyleClass.input: true
                backgroundColor: Theme.SecondaryBackgroundColor
                borderColor: Theme.MainBorderColor
                borderWidth: 1
                text: picker.editor ? picker.editor.MosaicColor : ""
                onAccepted: picker.pickText(text.trim())
            }
        }
        Grid {
            Layout.preferredHeight: implicitHeight
            columns: 10
            Repeater {
                model: picker.editor ? picker.editor.Palette : []
                delegate: ColorSwatchButton {
                    required property string modelData
                    width: 29
                    height: 24
                    swatch: modelData
                    restBorderWidth: 1
                    restBorderColor: Theme.SecondaryBorderColor
                    onClicked: picker.pickText(modelData)
                }
            }
        }
        Button {
            objectName: "ConfirmMosaicPickerColorButton"
            Layout.fillWidth: true
            StyleClass.frame: StyleClass.MainBtn
            StyleClass.hover: StyleClass.AccentHover
            backgroundColor: Theme.AccentColor
            text: picker.texts.ConfirmMosaicPickerColorButton
            onClicked: picker.editor.confirmPickerColor()
        }
    }
}
