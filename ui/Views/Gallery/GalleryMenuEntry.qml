// A gallery menu entry that runs a command, with an optional parameter (a file path). An entry whose
// command the program does not have takes no room in the menu.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mervane.Ui

MenuItem {
    id: entry

    property Command command
    property string parameter
    property bool shown: true

    visible: shown && command !== null
    height: visible ? implicitHeight : 0
    onTriggered: command.execute(parameter.length > 0 ? parameter : undefined)
}
