pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Mervane.Ui

// Every ItemDelegate (the rows and tiles of lists): a tile in the secondary background colour with a
// square border of 1 in the main border colour, the secondary accent colour under the pointer and the
// accent colour while it is the highlighted (selected) item; under the pointer the pointer's colour
// wins. Keyboard focus alone changes nothing. `foreground` colours its text.
T.ItemDelegate {
    id: control

    property color foreground: Theme.MainTextColor

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    padding: 0
    hoverEnabled: true
    // Assistive tools read the text it shows, else its tooltip.
    Accessible.name: text.length > 0 ? text : T.ToolTip.text

    contentItem: Text {
        text: control.text
        font: control.font
        color: control.foreground
        textFormat: Text.PlainText
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        objectName: "tile"
        color: Theme.SecondaryBackgroundColor
        border.width: 1
        border.color: control.hovered ? Theme.SecondaryAccentColor
                    : control.highlighted ? Theme.AccentColor : Theme.MainBorderColor
    }
}
