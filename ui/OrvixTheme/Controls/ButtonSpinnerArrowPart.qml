pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Shapes
import Mervane.Ui

// A spin button of ButtonSpinner: a small chevron on a transparent repeat button with the
// alternative hover look.
RepeatButton {
    id: button

    required property bool up

    // The spinner's text box takes the keyboard focus (and its arrow keys spin); assistive tools
    // read the box and its value, not the spin buttons.
    focusPolicy: Qt.NoFocus
    Accessible.ignored: true
    StyleClass.hover: StyleClass.AltHover
    backgroundColor: "transparent"
    borderColor: "transparent"
    leftPadding: 5
    rightPadding: 5
    topPadding: 0
    bottomPadding: 0

    contentItem: Item {
        implicitWidth: 8
        implicitHeight: 4

        // The chevron's 9 x 5 box scaled uniformly into 8 x 4, centred.
        Shape {
            anchors.centerIn: parent
            width: 7.2
            height: 4
            ShapePath {
                strokeColor: "transparent"
                fillColor: Theme.MainTextColor
                scale: Qt.size(0.8, 0.8)
                PathSvg {
                    path: button.up ? "M0,5 L4.5,.5 9,5 6,5 4.5,3.5 3,5 z" : "M0,0 L3,0 4.5,1.5 6,0 9,0 4.5,4.5 z"
                }
            }
        }
    }
}
