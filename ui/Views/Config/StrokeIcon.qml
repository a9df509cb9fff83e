// A small outline icon of the settings pages: SVG path data on a 24-unit grid (several outlines in
// one path), stroked 2 wide with round ends and joins in the secondary text colour, scaled to the
// item's size.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Shapes
import Mervane.Ui

Shape {
    id: root

    property string path

    implicitWidth: 18
    implicitHeight: 18

    ShapePath {
        strokeColor: Theme.IconSecondaryColor
        strokeWidth: 2
        fillColor: "transparent"
        capStyle: ShapePath.RoundCap
        joinStyle: ShapePath.RoundJoin
        scale: Qt.size(root.width / 24, root.height / 24)

        PathSvg {
            path: root.path
        }
    }
}
