pragma ComponentBehavior: Bound
import QtQuick
import Mervane.Ui

// The header text of a menu row or menu-bar entry: the mnemonic text without its markers, and the
// theme's text shadow under it while `shadow` is set.
Item {
    id: header

    property string text
    property font font
    property color color: Theme.MainTextColor
    property bool shadow: false
    readonly property string shown: AccessText.displayText(text)

    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight

    Text {
        objectName: "shadowText"
        visible: header.shadow
        x: Theme.TextShadow.offsetX
        y: Theme.TextShadow.offsetY
        width: header.width
        height: header.height
        text: header.shown
        font: header.font
        color: Theme.TextShadow.color
        textFormat: Text.PlainText
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
    }
    Text {
        id: label
        objectName: "headerText"
        width: header.width
        height: header.height
        text: header.shown
        font: header.font
        color: header.color
        textFormat: Text.PlainText
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
    }
}
