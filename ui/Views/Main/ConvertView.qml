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
            currentIndex: root.controller.ConversionIndex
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
                objectName: "CancelButton"
                width: 120
                StyleClass.frame: StyleClass.BorderStyle
                StyleClass.hover: StyleClass.AltHover
                text: root.texts.Cancel
                onClicked: root.closeRequested()
            }
            Button {
                objectName: "SaveButton"
                width: 120
                StyleClass.frame: StyleClass.BorderStyle
                StyleClass.hover: StyleClass.AccentHover
                backgroundColor: Theme.AccentColor
                foreground: Theme.AccentTextColor
                text: root.texts.Save
                onClicked: root.controller.save()
            }
            Button {
                objectName: "SaveAsButton"
                width: 120
                StyleClass.frame: StyleClass.BorderStyle
                StyleClass.hover: StyleClass.AltHover
                text: root.texts.SaveAs
                onClicked: root.controller.chooseAndSaveAs()
            }
        }
    }
}
