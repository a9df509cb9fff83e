// An icon entry of a menu card's top strip: 45 x 46 on the strip, transparent, a line on its right,
// its tooltip under the pointer. Holding it repeats its entry, as any repeating button.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mervane.Ui

IconButton {
    id: control

    // Null until the card has read its table.
    required property MenuEntryItem entry
    readonly property bool ready: entry !== null
    property bool rightLine: true

    objectName: ready ? entry.name : ""
    y: -1
    width: 45
    height: 46
    iconImage: ready ? entry.icon : ""
    iconData: ready ? entry.icon : ""
    iconWidth: 17
    iconHeight: 17
    backgroundColor: "transparent"
    foreground: Theme.MainTextColor
    StyleClass.hover: StyleClass.Hover
    visible: ready && entry.shown
    enabled: ready && entry.enabled
    ToolTip.visible: hovered && ready && entry.toolTip.length > 0
    ToolTip.text: ready ? entry.toolTip : ""
    onClicked: if (ready) entry.trigger()

    SideBorders {
        rightLine: control.rightLine
    }
}
