// The start screen shown while no image is open: the application image, the brand texts in both
// languages, and three buttons that select a file, open a folder or paste.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mervane.Ui

Item {
    id: root

    required property MainViewModel vm
    readonly property startUpMenuLayout layout: MainViewLayouts.startUpMenu(width, height)
    readonly property color cardTextColor: Theme.CardTextColor

    implicitWidth: 720
    implicitHeight: 520

    component CardButton: Button {
        id: button

        property color fill: Theme.WindowButtonBackgroundColor
        property color textColor: root.cardTextColor
        property color hoverTextColor: Theme.AccentColor
        property bool framed: true
        property Command command

        padding: 0
        leftPadding: 18
        rightPadding: 18
        topPadding: 11
        bottomPadding: 11
        // Disabled, and shown so, while the program has no command for it yet.
        enabled: command !== null
        opacity: enabled ? 1 : Theme.ThemeDisabledOpacity
        onClicked: if (command) command.execute()
        backgroundColor: fill
        borderColor: Theme.MainBorderColor
        borderWidth: framed ? 1 : 0
        radius: 12
        foreground: hovered ? hoverTextColor : textColor
        font.family: "Roboto"
        font.weight: Font.Bold
        font.pixelSize: 14
    }

    Rectangle {
        id: brandCard

        objectName: "BrandCard"
        anchors.centerIn: parent
        width: Math.min(680, root.width - 48, content.implicitWidth + 2 * root.layout.cardPaddingX)
        height: content.implicitHeight + 2 * root.layout.cardPaddingY
        // In the glass theme the card is see-through, as the title bar is.
        color: Theme.CardBackgroundColor
        border.color: Theme.MainBorderColor
        border.width: 1
        radius: 28

        Column {
            id: content

            anchors.centerIn: parent
            spacing: 10

            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                width: root.layout.logoSize
                height: root.layout.logoSize
                source: "qrc:/mervane/Assets/mervane-icon.png"
                fillMode: Image.PreserveAspectFit
                sourceSize.width: 256
                sourceSize.height: 256
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "梅尔万"
                color: Theme.CardTextColor
                font.family: "Roboto"
                font.weight: Font.Bold
                font.pixelSize: root.layout.titleFontSize
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "MERVANE"
                color: "#FF3B82F6"
                font.family: "Roboto"
                font.weight: Font.Medium
                font.pixelSize: 17
                font.letterSpacing: 2
            }
            Text {
                objectName: "BrandTagline"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: root.layout.taglineVisible
                bottomPadding: 14
                text: "本地图片浏览器 · Local image viewer"
                color: root.cardTextColor
                font.pixelSize: 13
                horizontalAlignment: Text.AlignHCenter
            }
            Rectangle {
                width: buttons.implicitWidth - 36
                height: 1
                anchors.horizontalCenter: parent.horizontalCenter
                color: Theme.MainBorderColor
            }
            Item {
                width: 1
                height: 4
            }
            Grid {
                id: buttons

                anchors.horizontalCenter: parent.horizontalCenter
                columns: root.layout.buttonsVertical ? 1 : 3
                spacing: root.layout.buttonSpacing

                CardButton {
                    objectName: "OpenFileButton"
                    width: Math.max(142, implicitWidth)
                    text: root.vm.Translation.SelectFile
                    command: root.vm.Tools.OpenFileCommand
                    fill: "#FF3B82F6"
                    textColor: "#FFFFFFFF"
                    hoverTextColor: "#FFFFFFFF"
                    framed: false
                }
                CardButton {
                    objectName: "OpenFolderButton"
                    width: Math.max(142, implicitWidth)
                    text: root.vm.Translation.OpenFolder
                    command: root.vm.Tools.OpenFolderCommand
                }
                CardButton {
                    objectName: "PasteButton"
                    width: Math.max(116, implicitWidth)
                    text: root.vm.Translation.Paste
                    command: root.vm.Tools.PasteCommand
                }
            }
        }
    }
}
