// An on/off entry of a menu card: the tick or the cross and the entry's text on a framed button in
// the menu-button colour, 169 x 46. A click runs the entry; the tick then follows the setting.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mervane.Ui

Switch {
    id: control

    // Null until the card has read its table.
    required property MenuEntryItem entry
    readonly property bool ready: entry !== null

    objectName: ready ? entry.name : ""
    width: 169
    height: 46
    text: ready ? entry.text : ""
    // Read by what it switches, where its text tells the state ("Looping" where it shows "Looping off").
    Accessible.name: ready ? entry.spokenText : ""
    checked: ready && entry.checked
    backgroundColor: Theme.MenuButtonColor
    borderColor: Theme.OuterBorderColor
    borderWidth: 1
    radius: 4
    foreground: Theme.MainTextColor
    font.family: "Roboto"
    font.weight: Font.Medium
    font.pixelSize: 12
    StyleClass.hover: Theme.MenuCardButtonHoverClass
    visible: ready && entry.shown
    enabled: ready && entry.enabled
    ToolTip.visible: hovered && ready && entry.toolTip.length > 0
    ToolTip.text: ready ? entry.toolTip : ""
    onToggled: {
        if (ready)
            entry.trigger();
        checked = Qt.binding(() => control.ready && control.entry.checked);
    }
}
