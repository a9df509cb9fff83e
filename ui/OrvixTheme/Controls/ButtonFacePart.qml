pragma ComponentBehavior: Bound
import QtQuick
import Mervane.Ui

// The background of the style's buttons: the colours ButtonLook gives for the button's state, its
// corners, and the soft shadow of the ButtonBorder frame class. `leftSpace` keeps free room on the
// left (the BorderStyle class's margin).
Item {
    id: face

    required property ButtonLook look
    required property FrameLook frame
    required property real radius

    Rectangle {
        // The ButtonBorder shadow: two units right and down, barely darker than what is behind it.
        visible: face.frame.shadow
        x: 2
        y: 2
        width: parent.width
        height: parent.height
        radius: face.radius
        color: Theme.MenuShadowButtonBorder.color
    }
    Rectangle {
        objectName: "face"
        anchors.fill: parent
        color: face.look.shownBackground
        border.color: face.look.shownBorder
        border.width: face.look.shownBorderWidth
        radius: face.radius
    }
}
