pragma ComponentBehavior: Bound
import QtQuick

// CenteringAnimation: moves a Translate (`target`) from (fromX, fromY) to (toX, toY) over `duration`
// ms, linearly, and leaves it at the end point.
ParallelAnimation {
    id: centering

    property Translate target
    property real fromX: 0
    property real fromY: 0
    property real toX: 0
    property real toY: 0
    property int duration: 300

    NumberAnimation {
        target: centering.target
        property: "x"
        from: centering.fromX
        to: centering.toX
        duration: centering.duration
        easing.type: Easing.Linear
    }
    NumberAnimation {
        target: centering.target
        property: "y"
        from: centering.fromY
        to: centering.toY
        duration: centering.duration
        easing.type: Easing.Linear
    }
}
