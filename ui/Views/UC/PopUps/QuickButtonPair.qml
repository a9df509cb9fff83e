// Two buttons of a quick pop-up in one frame: the page's background, a border of 1 and rounded
// corners around them, a line between them.
pragma ComponentBehavior: Bound
import QtQuick
import Mervane.Ui

Rectangle {
    id: pair

    default property alias buttons: row.data

    implicitWidth: row.implicitWidth + 2
    implicitHeight: row.implicitHeight + 2
    color: Theme.MainBackgroundColor
    border.color: Theme.MainBorderColor
    border.width: 1
    radius: 4

    Row {
        id: row
        x: 1
        y: 1
    }
}
