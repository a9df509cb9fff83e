pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Mervane.Ui

// A header that shows or hides a content. `expandDirection` places the content below (ExpandDown,
// the default), above (ExpandUp), right of (ExpandRight) or left of (ExpandLeft) the header; the
// content fades in over 0.25 s when it opens. The header's chevron turns with the direction and the
// state: collapsed / expanded Down 0 / 90 degrees, Up 0 / -90, Right 180 / 0, Left 0 / 180.
//   header (text), headerDelegate (a component for the header text instead)
//   expanded (false), expandDirection
//   backgroundColor, borderColor, borderWidth, radius: the frame (none by default)
// The content is the expander's children (give the root anchors.fill: parent or a size).
T.Control {
    id: control

    enum Direction { ExpandDown, ExpandUp, ExpandLeft, ExpandRight }

    property string header
    property Component headerDelegate
    property bool expanded: false
    property int expandDirection: Expander.ExpandDown
    default property alias content: body.data
    property color backgroundColor: "transparent"
    property color borderColor: "transparent"
    property real borderWidth: 0
    property real radius: 0
    readonly property bool vertical: expandDirection === Expander.ExpandDown || expandDirection === Expander.ExpandUp
    readonly property bool headerFirst: expandDirection === Expander.ExpandDown || expandDirection === Expander.ExpandRight

    implicitWidth: vertical ? Math.max(toggle.implicitWidth, body.childrenRect.width) + 2 * borderWidth
                            : toggle.implicitWidth + (expanded ? body.childrenRect.width : 0) + 2 * borderWidth
    implicitHeight: vertical ? toggle.implicitHeight + (expanded ? body.childrenRect.height : 0) + 2 * borderWidth
                             : Math.max(toggle.implicitHeight, body.childrenRect.height) + 2 * borderWidth

    onExpandedChanged: if (expanded) fadeIn.restart()

    ExpanderHeaderPart {
        id: toggle
        objectName: "header"
        x: control.vertical || control.headerFirst ? control.borderWidth : control.width - control.borderWidth - width
        y: !control.vertical || control.headerFirst ? control.borderWidth : control.height - control.borderWidth - height
        width: control.vertical ? control.width - 2 * control.borderWidth : implicitWidth
        height: control.vertical ? implicitHeight : control.height - 2 * control.borderWidth
        text: control.header
        textDelegate: control.headerDelegate
        checked: control.expanded
        onToggled: control.expanded = checked
        glyphAngle: {
            switch (control.expandDirection) {
            case Expander.ExpandUp:
                return control.expanded ? -90 : 0
            case Expander.ExpandRight:
                return control.expanded ? 0 : 180
            case Expander.ExpandLeft:
                return control.expanded ? 180 : 0
            default:
                return control.expanded ? 90 : 0
            }
        }
    }
    Item {
        id: body
        objectName: "body"
        visible: control.expanded
        x: control.vertical ? control.borderWidth
                            : control.headerFirst ? toggle.x + toggle.width : control.borderWidth
        y: !control.vertical ? control.borderWidth
                             : control.headerFirst ? toggle.y + toggle.height : control.borderWidth
        width: control.vertical ? control.width - 2 * control.borderWidth
                                : control.width - toggle.width - 2 * control.borderWidth
        height: control.vertical ? control.height - toggle.height - 2 * control.borderWidth
                                 : control.height - 2 * control.borderWidth

        NumberAnimation on opacity {
            id: fadeIn
            running: false
            from: 0
            to: 1
            duration: 250
        }
    }
    background: Rectangle {
        color: control.backgroundColor
        border.color: control.borderColor
        border.width: control.borderWidth
        radius: control.radius
    }
}
