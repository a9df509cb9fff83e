// One entry of a CommandMenu: its text, icon, tick and key text from the entry. An entry that stays
// open takes the press itself, so that the menu does not close and the entry can be chosen again.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mervane.Ui

MenuItem {
    id: item

    required property MenuEntryItem entry

    objectName: entry.text
    text: entry.text
    // Read by what it switches, where its text tells the state ("Looping" where it shows "Looping off").
    Accessible.name: AccessText.displayText(entry.spokenText)
    // A hidden entry is also out of reach of the keys.
    enabled: entry.enabled && entry.shown
    visible: entry.shown
    // Its own state, not the effective visibility: the row keeps its size while its menu is closed.
    height: entry.shown ? implicitHeight : 0
    checkable: entry.checkable
    checked: entry.checked
    icon.name: entry.icon
    onTriggered: entry.trigger()
    // A click ticks the item itself; the tick follows the entry's state again.
    onToggled: checked = Qt.binding(() => item.entry.checked)
    // The style shows the key text where it has a key column.
    Component.onCompleted: {
        if ("keyText" in item)
            item["keyText"] = Qt.binding(() => item.entry.keyText);
    }

    MouseArea {
        anchors.fill: parent
        enabled: item.entry.staysOpen
        acceptedButtons: Qt.LeftButton
        onClicked: item.entry.trigger()
    }
}
