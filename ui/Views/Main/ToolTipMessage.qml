// The in-window message overlay: a framed text that shows short notices over the main view. It
// lets every pointer event through; whoever drives it sets the text, placement and opacity. The
// text is shown as it is (a file name, a URL or an error is never read as markup) and wraps at
// maximumTextWidth.
pragma ComponentBehavior: Bound
import QtQuick
import Mervane.Ui

Item {
    id: root

    property alias text: label.text
    property real maximumTextWidth: 350

    implicitWidth: frame.implicitWidth
    implicitHeight: frame.implicitHeight
    opacity: 0
    z: 99
    enabled: false

    Rectangle {
        id: frame

        implicitWidth: label.width + 2
        implicitHeight: label.height + 2
        color: Theme.SecondaryBackgroundColor
        border.color: Theme.MainBorderColor
        border.width: 1
        radius: 6

        // The whole text on one line, measured apart: the label's own natural width changes as it
        // wraps, so it cannot size the label.
        Text {
            id: natural

            visible: false
            text: label.text
            textFormat: Text.PlainText
            font: label.font
            padding: label.padding
        }
        Text {
            id: label

            objectName: "MessageText"
            x: 1
            y: 1
            width: Math.min(natural.implicitWidth, Math.max(0, root.maximumTextWidth))
            padding: 12
            textFormat: Text.PlainText
            color: Theme.MainTextColor
            font.family: "Roboto"
            font.weight: Font.Bold
            font.pixelSize: 14
            lineHeight: 18
            lineHeightMode: Text.FixedHeight
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.Wrap
            elide: Text.ElideRight
        }
    }
}
