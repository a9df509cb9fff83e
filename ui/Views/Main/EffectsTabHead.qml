// The head of an effects tab or section: its title and, when it has one, the button that resets
// the whole tab (with its tooltip).
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mervane.Ui

Item {
    id: head

    required property string text
    // The title, to name what the head heads (a list under it) for assistive tools.
    readonly property Text caption: caption
    // The reset button's name; none: the head has no button.
    property string resetName
    property string resetToolTip

    signal reset

    width: parent ? parent.width : implicitWidth
    implicitHeight: 38

    Text {
        id: caption

        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        text: head.text
        color: Theme.PageTextColor
        font.family: "Roboto"
        font.weight: Font.Bold
        font.pixelSize: 14
    }
    IconButton {
        objectName: head.resetName
        visible: head.resetName.length > 0
        // A head without a reset has no button.
        Accessible.ignored: !visible
        anchors.right: parent.right
        anchors.rightMargin: -10
        anchors.verticalCenter: parent.verticalCenter
        width: 30
        height: 30
        iconImage: "UndoImage"
        iconWidth: 12
        iconHeight: 12
        isRepeatEnabled: false
        backgroundColor: Theme.MainButtonBackgroundColor
        borderColor: Theme.MainBorderColor
        borderWidth: 1
        StyleClass.hover: StyleClass.Hover
        ToolTip.visible: hovered && head.resetToolTip.length > 0
        ToolTip.text: head.resetToolTip
        onClicked: head.reset()
    }
}
