// The in-window message overlay: a framed text that shows short notices over the main view. It
// lets every pointer event through; whoever drives it sets the text, placement and opacity.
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

        implicitWidth: label.implicitWidth + 2
        implicitHeight: label.implicitHeight + 2
        color: Theme.SecondaryBackgroundColor
        border.color: Theme.MainBorderColor
        border.width: 1
        radius: 6

        Text {
            id: label

            x: 1
            y: 1
            width: Math.min(implicitWidth, Math.max(0, root.maximumTextWidth))
            padding: 12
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
