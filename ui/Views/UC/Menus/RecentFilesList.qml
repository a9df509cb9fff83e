// The rows of the recent-files submenu: the "Pinned" heading, pinned rows and their separator, then
// the numbered rows. At most 450 high; longer lists scroll, and only the rows in view (and half a
// view around them) are made.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mervane.Ui

ListView {
    id: list

    required property FileHistoryMenuController history

    implicitWidth: 370
    implicitHeight: Math.min(450, contentHeight)
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    cacheBuffer: 225
    model: list.history
    ScrollBar.vertical: ScrollBar {
        visible: size < 1
    }

    delegate: Item {
        id: row

        required property int index
        required property string kind
        required property string path
        required property string name
        required property int number
        required property bool pinned
        required property bool active

        objectName: "RecentFileRow" + index
        width: 355
        height: kind === "heading" ? heading.implicitHeight + 10
              : kind === "separator" ? separator.implicitHeight + 14 : button.implicitHeight

        Text {
            id: heading

            visible: row.kind === "heading"
            x: 20
            y: 5
            text: list.history.pinnedText
            font.family: "Roboto"
            font.bold: true
            color: Theme.MainTextColor
        }
        MenuSeparator {
            id: separator

            visible: row.kind === "separator"
            x: 10
            y: 7
            width: row.width - 30
        }
        Button {
            id: button

            objectName: "RecentFileButton"
            visible: row.kind === "entry"
            width: row.width
            leftPadding: row.pinned ? 15 : 5
            rightPadding: 30
            topPadding: row.pinned ? 0 : 6
            bottomPadding: row.pinned ? 0 : 6
            backgroundColor: row.active || hovered ? Theme.AccentColor : "transparent"
            StyleClass.hover: StyleClass.NoBorderHover
            ToolTip.visible: hovered && row.path.length > 0
            ToolTip.text: row.path
            enabled: row.path.length > 0
            contentItem: Row {
                Text {
                    visible: !row.pinned
                    leftPadding: 5
                    rightPadding: 2
                    text: row.number
                    font.family: "Roboto"
                    color: button.hovered ? Theme.PageTextColor : row.active ? Theme.AccentTextColor : Theme.MainTextColor
                }
                Text {
                    leftPadding: 5
                    topPadding: row.pinned ? 5 : 0
                    bottomPadding: row.pinned ? 5 : 0
                    text: row.name
                    textFormat: Text.PlainText
                    font.family: "Roboto"
                    color: button.hovered ? Theme.PageTextColor : row.active ? Theme.AccentTextColor : Theme.MainTextColor
                }
            }
            onClicked: list.history.open(row.path)
        }
        IconButton {
            objectName: row.pinned ? "UnPinBtn" : "PinBtn"
            visible: row.kind === "entry" && row.path.length > 0
            anchors.right: parent.right
            width: 25
            height: button.height
            z: 1
            opacity: button.hovered || hovered ? 1 : 0
            iconImage: row.pinned ? "UnPinImage" : "PinImage"
            iconWidth: 12
            iconHeight: 12
            isRepeatEnabled: false
            backgroundColor: hovered ? "#2d000000" : "transparent"
            ToolTip.visible: hovered
            ToolTip.text: row.pinned ? list.history.unpinText : list.history.pinText
            onClicked: list.history.setPinned(row.path, !row.pinned)
        }
    }
}
