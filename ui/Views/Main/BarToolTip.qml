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

    // Held by a property, not declared as a child: a child makes Qt 6.4 start building the
    // content early, and a tip that sets its own content then leaves that start unfinished (the
    // engine warns about it when the program ends).
    readonly property Binding accessibleName: Binding {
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
