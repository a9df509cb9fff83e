// A text entry of a menu card: the entry's icon and text on a framed button in the menu-button
// colour, 46 high (147 wide unless the card says otherwise), its tooltip under the pointer. In the
// top strip (`header`) it lies flat on the strip with a line on its right instead.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mervane.Ui

TextIconButton {
    id: control

    // Null until the card has read its table.
    required property MenuEntryItem entry
    readonly property bool ready: entry !== null
    property bool header: false
    property bool rightLine: header

    objectName: ready ? entry.name : ""
    width: 147
    height: 46
    text: ready ? entry.text : ""
    iconImage: ready ? entry.icon : ""
    iconData: ready ? entry.icon : ""
    iconWidth: 17
    iconHeight: 17
    StyleClass.frame: header ? StyleClass.NoFrame : StyleClass.ButtonBorder
    StyleClass.hover: header ? Theme.BarButtonHoverClass : Theme.MenuCardButtonHoverClass
    backgroundColor: header ? "transparent" : Theme.MenuButtonColor
    borderColor: header ? "transparent" : Theme.OuterBorderColor
    foreground: Theme.MainTextColor
    font.pixelSize: header ? 14 : 12
    isRepeatEnabled: false
    visible: ready && entry.shown
    enabled: ready && entry.enabled
    ToolTip.visible: hovered && ready && entry.toolTip.length > 0
    ToolTip.text: ready ? entry.toolTip : ""
    onClicked: if (ready) entry.trigger()

    SideBorders {
        rightLine: control.rightLine
    }
}
