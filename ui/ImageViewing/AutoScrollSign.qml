// The sign of middle-button auto-scroll: an up arrow, a dot and a down arrow in a rounded frame.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Shapes
import Mervane.Ui

Rectangle {
    id: sign

    color: Theme.MainBackgroundColor
    border.color: Theme.MainBorderColor
    border.width: 1
    radius: 8
    implicitWidth: column.implicitWidth + 2 * (6 + 1)
    implicitHeight: column.implicitHeight + 2 * (6 + 1)
    width: implicitWidth
    height: implicitHeight

    component Glyph: Shape {
        id: glyph
        required property string path
        width: 7
        height: 7
        ShapePath {
            fillColor: Theme.MainTextColor
            strokeColor: "transparent"
            scale: Qt.size(glyph.width / 512, glyph.height / 512)
            PathSvg { path: glyph.path }
        }
    }

    // Arrows keep 5 units above and below, the dot 2.
    Column {
        id: column
        anchors.centerIn: parent
        topPadding: 5
        bottomPadding: 5
        spacing: 7
        Glyph { path: "M256 163c-14 0-27 7-35 19L106 352c-18 27 1 62 34 62h232c33 0 52-35 34-62L291 182c-8-12-21-19-35-19z" }
        Glyph { path: "M256 48a208 208 0 1 0 0 416a208 208 0 1 0 0-416z" }
        Glyph { path: "M256 349c-14 0-27-7-35-19L106 160c-18-27 1-62 34-62h232c33 0 52 35 34 62L291 330c-8 12-21 19-35 19z" }
    }
}
