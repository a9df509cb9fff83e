pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T

// One half of a split button: a flat button whose face is the split button's rounded frame cut off
// on one side, so the two halves meet square, without a doubled border.
T.Button {
    id: half

    property bool leftHalf: true
    property color faceColor: "transparent"
    property color edgeColor: "transparent"
    property real edgeWidth: 0
    property real radius: 0

    focusPolicy: Qt.NoFocus
    // The split button speaks for its primary half; it names its chevron half itself.
    Accessible.ignored: true
    hoverEnabled: false
    implicitWidth: Math.max(24, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: implicitContentHeight + topPadding + bottomPadding

    background: Item {
        clip: true

        Rectangle {
            objectName: "face"
            // Reaching past the cut side hides that side's corners and border.
            x: half.leftHalf ? 0 : -half.radius - half.edgeWidth
            width: parent.width + half.radius + half.edgeWidth
            height: parent.height
            color: half.faceColor
            border.color: half.edgeColor
            border.width: half.edgeWidth
            radius: half.radius
        }
    }
}
