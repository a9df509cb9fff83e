// The tooltip of a bar button: the style's tooltip on the secondary background, in the palette's
// colours. Declare it inside the button and bind `visible` to the button's hover. Its text is the
// button's name for assistive tools too.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mervane.Ui

ToolTip {
    id: tip

    delay: 600

    Binding {
        target: tip.parent
        property: "Accessible.name"
        value: tip.text
    }
    padding: 6
    background: Rectangle {
        color: Theme.SecondaryBackgroundColor
        border.color: Theme.MainBorderColor
        radius: 4
    }
    contentItem: Text {
        text: tip.text
        textFormat: Text.PlainText
        color: Theme.MainTextColor
        font.family: "Roboto"
        font.pixelSize: 12
    }
}
