pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T

// A plain list without selection or scrolling: one delegate per item of `model`, stacked, inside
// the control's own frame (backgroundColor, borderColor, borderWidth, radius; none by default) and
// its padding. Items that do not fit are clipped or overflow as the layout around allows.
T.Control {
    id: control

    property alias model: items.model
    property alias delegate: items.delegate
    property alias itemSpacing: column.spacing
    property color backgroundColor: "transparent"
    property color borderColor: "transparent"
    property real borderWidth: 0
    property real radius: 0

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    padding: 0

    contentItem: Column {
        id: column

        Repeater {
            id: items
        }
    }
    background: Rectangle {
        color: control.backgroundColor
        border.color: control.borderColor
        border.width: control.borderWidth
        radius: control.radius
    }
}
