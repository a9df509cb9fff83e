pragma ComponentBehavior: Bound
import QtQuick
import Mervane.Ui

// DraggableProgressBar: a position within 0..maximum shown as a round thumb on a rounded track;
// dragging the thumb (or the track) moves currentIndex.
//   maximum (100)          the last index
//   currentIndex (0)       the index shown; dragging writes it, so write it back to its source in
//                          onCurrentIndexChanged where a binding feeds it
//   thumbFill              colour of the thumb (none: transparent)
//   dragSensitivity (1.0)  indices moved per track length dragged, as a factor
//   cornerRadius (0)       corners of the outer frame
Rectangle {
    id: bar

    property int maximum: 100
    property int currentIndex: 0
    property color thumbFill: "transparent"
    property real dragSensitivity: 1.0
    property real cornerRadius: 0

    objectName: "NavigationProgress"
    implicitWidth: 200
    implicitHeight: 32
    color: Theme.SecondaryButtonBackgroundColor
    radius: cornerRadius

    Rectangle {
        id: track
        objectName: "PART_Track"
        anchors.fill: parent
        anchors.margins: 4 + 4 // the frame's padding and the track's margin
        color: "#A4646464"
        radius: 16

        readonly property real freeLength: Math.max(0, width - thumb.width - 2 * 4)

        Rectangle {
            id: thumb
            objectName: "PART_Thumb"
            x: 4
            y: track.height - height - 4 + 3
            width: 16
            height: 16
            radius: 8
            color: bar.thumbFill
            transform: Translate {
                x: ProgressDrag.thumbOffset(bar.currentIndex, bar.maximum, track.freeLength)
            }
        }

        MouseArea {
            anchors.fill: parent
            property real pressX: 0
            property int pressIndex: 0
            onPressed: mouse => {
                pressX = mouse.x
                pressIndex = bar.currentIndex
            }
            onPositionChanged: mouse => bar.currentIndex = ProgressDrag.indexAfterDrag(
                                   pressIndex, mouse.x - pressX, bar.maximum, track.freeLength, bar.dragSensitivity)
        }
    }
}
