// One row of the key-binding editor: the command's display name and its main and alternative
// key-binding boxes, which assistive tools read by the name and the slot ("Next image, first key").
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mervane.Ui

Row {
    id: row

    required property string friendlyMethodName
    required property string methodName
    required property string key
    required property string altKey
    required property bool isReadOnly
    required property MainViewModel vm

    spacing: 0

    Label {
        id: commandLabel

        width: 170
        anchors.verticalCenter: parent.verticalCenter
        StyleClass.text: StyleClass.Txt | StyleClass.Bold
        elide: Text.ElideRight
        text: row.friendlyMethodName
    }
    KeybindTextBox {
        objectName: "KeyBox_" + row.methodName
        Accessible.name: commandLabel.text + KeybindCapture.slotNames[0]
        width: 140
        methodName: row.methodName
        locked: row.isReadOnly
        text: row.key
        ToolTip.text: row.vm.Translation.ChangeKeybindingTooltip
    }
    KeybindTextBox {
        objectName: "AltKeyBox_" + row.methodName
        Accessible.name: commandLabel.text + KeybindCapture.slotNames[1]
        width: 140
        alt: true
        methodName: row.methodName
        locked: row.isReadOnly
        text: row.altKey
        ToolTip.text: row.vm.Translation.ChangeKeybindingTooltip
    }
}
