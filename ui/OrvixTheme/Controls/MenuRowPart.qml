pragma ComponentBehavior: Bound
import QtQuick

// A filled row whose top or bottom corners alone may be rounded: a rounded rectangle with square
// patches over the corners that stay square.
Item {
    id: row

    property color color: "transparent"
    property real topRadius: 0
    property real bottomRadius: 0
    readonly property real radius: Math.max(topRadius, bottomRadius)

    Rectangle {
        anchors.fill: parent
        color: row.color
        radius: row.radius
    }
    Rectangle {
        objectName: "squareTop"
        visible: row.radius > 0 && row.topRadius === 0
        width: parent.width
        height: Math.min(row.radius, parent.height / 2)
        color: row.color
    }
    Rectangle {
        objectName: "squareBottom"
        visible: row.radius > 0 && row.bottomRadius === 0
        y: parent.height - height
        width: parent.width
        height: Math.min(row.radius, parent.height / 2)
        color: row.color
    }
}
