pragma ComponentBehavior: Bound
import QtQuick
import Mervane.Ui

// IconButton: the icon-only button of the bars, menus, pop-ups and tool windows. Its properties are
// IconButtonBase's (iconImage, iconData, iconWidth, iconHeight, interval, delay, isRepeatEnabled) and
// the style button's (backgroundColor, borderColor, borderWidth, radius, foreground; StyleClass).
// A drawn icon's outlines take the secondary text colour under the pointer and the icon colour of the
// palette otherwise (the secondary colour with the glass theme); a path geometry is filled with the
// button's content colour, which its hover class sets.
IconButtonBase {
    id: control

    // The icon keeps its own size, centred in whatever room the button has.
    contentItem: Item {
        implicitWidth: control.iconWidth
        implicitHeight: control.iconHeight

        VectorIcon {
            objectName: "icon"
            anchors.centerIn: parent
            width: control.iconWidth
            height: control.iconHeight
            icon: control.iconChoice.key
            visible: control.iconChoice.present
            color: control.iconChoice.drawn ? (control.hovered ? Theme.SecondaryTextColor : Theme.IconColor)
                                            : control.look.shownForeground
            // White parts stay white under the pointer, with glass and on the dark palette; on the
            // light palette's pale bars they take the text colour.
            secondaryColor: control.hovered ? Theme.SecondaryTextColor : Theme.IconSecondaryColor
        }
    }
}
