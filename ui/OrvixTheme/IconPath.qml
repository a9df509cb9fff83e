pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mervane.Ui

// A path icon of the shared icon classes (IconClasses): the class's entry of the icon set at the
// class's size, in the main text colour; `xl` enlarges it to 15 x 15. A class names a geometry or a
// drawn icon: given to both slots, the entry shows whichever its kind.
PathIcon {
    id: iconPath

    required property int iconClass
    property bool xl: false
    readonly property size classSize: IconClasses.size(iconClass)

    iconImage: IconClasses.key(iconClass)
    iconData: IconClasses.key(iconClass)
    width: xl ? IconClasses.xlSize : classSize.width
    height: xl ? IconClasses.xlSize : classSize.height
}
