// An icon-only button of the main window's bars: a drawn icon or a geometry from the icon set,
// coloured from the palette, brighter while hovered.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as Basic
import Mervane.Ui

Basic.Button {
    id: button

    property string iconKey: ""
    property real iconWidth: 16
    property real iconHeight: 16
    property color fill: Theme.WindowButtonBackgroundColor
    property Command command
    property var commandParameter

    implicitWidth: 30
    implicitHeight: 32
    padding: 0
    focusPolicy: Qt.NoFocus
    onClicked: if (command) command.execute(commandParameter)
    background: Rectangle {
        color: button.hovered && button.enabled ? Theme.BackgroundHoverColor : button.fill
    }
    contentItem: Item {
        VectorIcon {
            anchors.centerIn: parent
            width: button.iconWidth
            height: button.iconHeight
            icon: button.iconKey
            opacity: button.enabled ? 1 : 0.4
            color: button.hovered ? Theme.SecondaryTextColor : Theme.MainTextColor
            secondaryColor: Theme.SecondaryTextColor
        }
    }
}
