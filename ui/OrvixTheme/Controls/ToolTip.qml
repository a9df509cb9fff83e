pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Mervane.Ui

// Every ToolTip: a panel in the context-menu colours with corners of 5, a border of 1 in the main
// border colour and 8 of padding; the text in the regular face of the program's font at 12. The
// tip takes no pointer input, so pointing at it never counts as pointing at what lies beneath.
T.ToolTip {
    id: control

    property real borderWidth: 1

    x: parent ? (parent.width - implicitWidth) / 2 : 0
    y: -implicitHeight - 3
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    margins: 6
    padding: 8
    font.family: "Roboto"
    font.weight: Font.Normal
    font.pixelSize: 12
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutsideParent | T.Popup.CloseOnReleaseOutsideParent

    contentItem: Text {
        objectName: "tipText"
        text: control.text
        font: control.font
        color: Theme.ContextMenuTextColor
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
    }
    background: Rectangle {
        objectName: "tipFrame"
        color: Theme.ContextMenuBackgroundColor
        border.color: Theme.MainBorderColor
        border.width: control.borderWidth
        radius: 5
    }
}
