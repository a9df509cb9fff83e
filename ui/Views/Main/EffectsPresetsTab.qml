// The presets tab of the effects view: the seven ready-made looks (named in the interface language,
// renamed when it changes), the button that applies the chosen one again, and the reset of all
// adjustments.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mervane.Ui

Item {
    id: tab

    required property EffectsViewController controller
    required property TranslationViewModel texts

    Column {
        x: 15
        y: 10
        width: tab.width - 30
        spacing: 10

        EffectsTabHead {
            id: presetsHead

            text: tab.texts.SmartPresets
        }
        Text {
            width: parent.width
            wrapMode: Text.Wrap
            text: tab.texts.PresetDescription
            color: Theme.PageTextFadedColor
            font.family: "Roboto"
            font.pixelSize: 12
        }
        Row {
            spacing: 10

            ComboBox {
                objectName: "PresetCombo"
                label: presetsHead.caption
                width: 340
                height: 30
                StyleClass.input: true
                model: tab.controller.PresetNames
                currentIndex: tab.controller.PresetIndex
                onActivated: index => {
                    tab.controller.choosePreset(index);
                    currentIndex = Qt.binding(() => tab.controller.PresetIndex);
                }
            }
            Button {
                objectName: "ApplyPresetBtn"
                width: 120
                height: 30
                text: tab.texts.Apply
                StyleClass.frame: StyleClass.BorderStyle
                StyleClass.hover: StyleClass.AltHover
                onClicked: tab.controller.applyPreset()
            }
            IconButton {
                objectName: "ResetAllBtn"
                width: 30
                height: 30
                iconImage: "UndoImage"
                iconWidth: 12
                iconHeight: 12
                isRepeatEnabled: false
                backgroundColor: Theme.MainButtonBackgroundColor
                borderColor: Theme.MainBorderColor
                borderWidth: 1
                StyleClass.hover: StyleClass.Hover
                ToolTip.visible: hovered
                ToolTip.text: tab.texts.ResetPreset
                onClicked: tab.controller.resetAll()
            }
        }
    }
}
