// The loading indicator: an accent-coloured arc that breathes (60 to 250 degrees and back) and,
// after holding still for the first 30 percent of each 1.5 s cycle, turns once clockwise.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Shapes
import Mervane.Ui

Item {
    id: root

    // Eased progress of the current cycle, 0 to 1.
    property real progress

    implicitWidth: 52
    implicitHeight: 52
    rotation: progress < 0.3 ? 0 : (progress - 0.3) / 0.7 * 360

    Behavior on opacity {
        NumberAnimation {
            duration: 350
        }
    }

    NumberAnimation on progress {
        from: 0
        to: 1
        duration: 1500
        easing.type: Easing.InOutQuad
        loops: Animation.Infinite
        running: root.visible
    }

    Shape {
        anchors.fill: parent

        ShapePath {
            strokeColor: Theme.AccentColor
            strokeWidth: 4
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin

            PathAngleArc {
                centerX: 26
                centerY: 26
                radiusX: 24
                radiusY: 24
                startAngle: 270
                sweepAngle: root.progress < 0.5 ? 60 + root.progress / 0.5 * 190 : 250 - (root.progress - 0.5) / 0.5 * 190
            }
        }
    }
}
