// A button of a quick pop-up, bound to one entry of the pop-up's table: the entry's icon (when it
// has one) and text, its tooltip under the pointer; a click runs the entry. As one half of a framed
// pair it lies flat on the pair's frame (`paired`), the left half drawing the pair's divider;
// otherwise it is a framed button of its own in the menu-button colour.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mervane.Ui

TextIconButton {
    id: control

    // Null until the pop-up has read its table.
    required property MenuEntryItem entry
    readonly property bool ready: entry !== null
    // Which half of a framed pair, if any.
    property bool paired: false
    property bool leftHalf: false

    objectName: ready ? entry.name : ""
    text: ready ? entry.text : ""
    iconImage: ready ? entry.icon : ""
    iconData: ready ? entry.icon : ""
    StyleClass.frame: paired ? StyleClass.NoFrame : StyleClass.ButtonBorder
    StyleClass.hover: paired && leftHalf ? Theme.BarButtonHoverClass : Theme.MenuCardButtonHoverClass
    backgroundColor: paired ? "transparent" : Theme.MenuButtonColor
    borderColor: paired ? "transparent" : Theme.OuterBorderColor
    borderWidth: paired ? 0 : 1
    radius: 4
    topRightRadius: paired && leftHalf ? 0 : radius
    bottomRightRadius: paired && leftHalf ? 0 : radius
    topLeftRadius: paired && !leftHalf ? 0 : radius
    bottomLeftRadius: paired && !leftHalf ? 0 : radius
    foreground: Theme.MainTextColor
    isRepeatEnabled: false
    // A framed button with a text alone shows it in its middle.
    leftPadding: !paired && !iconChoice.present ? Math.max(0, (width - implicitContentWidth) / 2) : 0
    visible: ready && entry.shown
    enabled: ready && entry.enabled
    ToolTip.visible: hovered && ready && entry.toolTip.length > 0
    ToolTip.text: ready ? entry.toolTip : ""
    onClicked: if (ready) entry.trigger()

    SideBorders {
        rightLine: control.paired && control.leftHalf
    }
}
