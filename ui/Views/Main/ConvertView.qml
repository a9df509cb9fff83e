pragma ComponentBehavior: Bound
// The convert view: the target format, Cancel, and Save (over the current file, or beside it in the
// new format) with Save as in its menu.
import QtQuick
import QtQuick.Controls
import Mervane.Ui

Item {
    id: root

    required property MainViewModel vm
    readonly property TranslationViewModel texts: vm.Translation
    readonly property ConvertController controller: ConvertController {
        vm: root.vm
    }
    signal closeRequested

    implicitWidth: 420
    implicitHeight: content.implicitHeight + bar.height

    Column {
        id: content

        objectName: "ParentContainer"
        width: parent.width
        padding: 30
        spacing: 5
        enabled: !root.controller.IsSaving

        Text {
            id: conversionLabel

            font.pixelSize: 14
            font.weight: Font.Medium
            color: Theme.PageTextColor
            text: root.texts.ConvertTo
        }
        ComboBox {
            objectName: "ConversionComboBox"
            label: conversionLabel
            width: 195
            height: 30
            model: [root.texts.NoConversion, ".png", ".jpg", ".webp", ".avif", ".heic", ".jxl"]
            // Read again with each new model (a language switch gives one).
            currentIndex: model !== undefined ? root.controller.ConversionIndex : -1
            onActivated: index => root.controller.ConversionIndex = index
        }
    }

    Rectangle {
        id: bar

        anchors.bottom: parent.bottom
        width: parent.width
        height: 80
        color: "#46252525"
        enabled: content.enabled

        Row {
            anchors.centerIn: parent
            spacing: 12
            Button {
                id: cancel

                objectName: "CancelButton"
                width: 120
                StyleClass.frame: StyleClass.BorderStyleMainBtn
                StyleClass.hover: StyleClass.AltHover
                text: root.texts.Cancel
                onClicked: root.closeRequested()
            }
            // Save writes over the current file (or beside it, converted); its drop-down, opening above
            // it at the window's foot, holds Save as.
            SplitButton {
                id: save

                objectName: "SaveButton"
                width: 140
                height: cancel.height
                up: true
                contentPadding: 8
                backgroundColor: Theme.AccentColor
                borderColor: Theme.MainBorderColor
                borderWidth: 1
                radius: 2
                foreground: Theme.AccentTextColor
                StyleClass.hover: StyleClass.AccentHover
                text: root.texts.Save
                menuName: root.texts.SaveAs
                onClicked: root.controller.save()
                menu: Menu {
                    objectName: "SaveMenu"
                    StyleClass.noCornerRadius: true

                    MenuItem {
                        objectName: "SaveAsButton"
                        text: root.texts.SaveAs
                        icon.name: "SaveGeometry"
                        onTriggered: root.controller.chooseAndSaveAs()
                    }
                }
            }
        }
    }
}
