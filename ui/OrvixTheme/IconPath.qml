pragma ComponentBehavior: Bound
import QtQuick
import Mervane.Ui

// An icon of the shared icon classes (IconClasses): the class's entry of the icon set at the class's
// size, in the main text colour; `xl` enlarges a path icon to 15 x 15.
VectorIcon {
    id: iconPath

    required property int iconClass
    property bool xl: false
    readonly property size classSize: IconClasses.size(iconClass)

    icon: IconClasses.key(iconClass)
    width: xl ? IconClasses.xlSize : classSize.width
    height: xl ? IconClasses.xlSize : classSize.height
    color: Theme.MainTextColor
    secondaryColor: Theme.SecondaryTextColor
}
