pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Mervane.Ui

// An icon of the icon set scaled uniformly into the control's box and centred: the drawn icon
// `iconImage` names, otherwise the path geometry `iconData` names (each slot takes only its kind, as
// a button's: IconChoice), in `foreground` (the main text colour unless the view gives another). The
// parts of a drawn icon in the secondary text colour take `secondaryColor`, which stays readable on
// the light theme's white surfaces (the main text colour there). StyleClass.hover: IconHover fills
// the icon with the accent colour while the pointer is anywhere over its box, drawn or not.
T.Control {
    id: control

    property string iconImage
    property string iconData
    readonly property IconChoice iconChoice: IconChoice {
        iconImage: control.iconImage
        iconData: control.iconData
    }
    property color foreground: Theme.MainTextColor
    property color secondaryColor: Theme.IconSecondaryColor
    readonly property bool valid: icon.valid
    readonly property bool drawn: icon.drawn
    readonly property bool accented: hovered && control.StyleClass.hover === StyleClass.IconHover

    padding: 0
    // Only an icon that changes under the pointer takes hover, so that the control holding it keeps
    // its own.
    hoverEnabled: control.StyleClass.hover === StyleClass.IconHover
    implicitWidth: icon.implicitWidth
    implicitHeight: icon.implicitHeight

    background: Rectangle {
        objectName: "iconBackground"
        color: "#00ffffff"
    }
    contentItem: VectorIcon {
        id: icon
        objectName: "PART_ContentPresenter"
        icon: control.iconChoice.key
        color: control.accented ? Theme.AccentColor : control.foreground
        secondaryColor: control.accented ? Theme.AccentColor : control.secondaryColor
    }
}
