// The about window's body: the application image, the brand in Chinese and Latin letters, the
// version, the platform line, the program's licence, the project's page, and the libraries the
// program uses with their licences. Only the window's title follows the interface language.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mervane.Ui
import Mervane.Style as Style

Item {
    id: root

    implicitWidth: panel.width + 15
    implicitHeight: panel.height + 12

    Rectangle {
        id: panel

        x: 10
        y: 2
        width: Math.max(420, content.implicitWidth + 76)
        height: content.implicitHeight + 64
        radius: 18
        color: Theme.CardBackgroundColor

        Column {
            id: content

            anchors.centerIn: parent
            spacing: 8

            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 96
                height: 96
                fillMode: Image.PreserveAspectFit
                source: "qrc:/mervane/Assets/mervane-icon.png"
                sourceSize.width: 192
                sourceSize.height: 192
            }
            Item {
                width: 1
                height: 8
            }
            Label {
                anchors.horizontalCenter: parent.horizontalCenter
                font.family: "Roboto"
                font.pixelSize: 27
                font.weight: Font.Bold
                color: Theme.CardTextColor
                text: "梅尔万"
            }
            Label {
                anchors.horizontalCenter: parent.horizontalCenter
                font.family: "Roboto"
                font.weight: Font.Medium
                font.pixelSize: 16
                font.letterSpacing: 2
                color: "#3B82F6"
                text: "MERVANE"
            }
            Rectangle {
                width: parent.width
                height: 1
                color: Theme.MainBorderColor
            }
            Label {
                objectName: "AppVersion"
                anchors.horizontalCenter: parent.horizontalCenter
                StyleClass.text: StyleClass.Txt | StyleClass.Bold
                color: Theme.CardTextColor
                text: AboutInfo.versionText
            }
            Label {
                objectName: "PlatformText"
                anchors.horizontalCenter: parent.horizontalCenter
                StyleClass.text: StyleClass.Txt
                color: Theme.CardTextColor
                text: AboutInfo.platformText
            }
            Label {
                objectName: "LicenseText"
                anchors.horizontalCenter: parent.horizontalCenter
                bottomPadding: 8
                StyleClass.text: StyleClass.Txt
                color: Theme.CardTextColor
                text: AboutInfo.licenseName
            }
            Style.HyperlinkButton {
                objectName: "ProjectLink"
                anchors.horizontalCenter: parent.horizontalCenter
                navigateUri: AboutInfo.projectUrl
                foreground: "#3B82F6"
                text: AboutInfo.projectUrl
                ToolTip.text: AboutInfo.projectUrl
                ToolTip.visible: hovered
            }
            Rectangle {
                width: parent.width
                height: 1
                color: Theme.MainBorderColor
            }
            Column {
                objectName: "Libraries"
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 4

                Repeater {
                    model: AboutInfo.libraries
                    delegate: Row {
                        id: library

                        required property string name
                        required property string license
                        required property string url

                        spacing: 12

                        Label {
                            width: 110
                            StyleClass.text: StyleClass.Txt
                            color: Theme.CardTextColor
                            text: library.name
                        }
                        Style.HyperlinkButton {
                            navigateUri: library.url
                            foreground: Theme.CardTextColor
                            text: library.license
                            ToolTip.text: library.url
                            ToolTip.visible: hovered
                        }
                    }
                }
            }
        }
    }
}
