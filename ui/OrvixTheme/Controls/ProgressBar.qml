pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Mervane.Ui

// Every ProgressBar: a track in `backgroundColor` (the accent colour) at 0.2 and the done part in
// `foreground` (the accent colour), both with the bar's `radius`; while indeterminate, a block a
// third of the track long sweeps along it every 3 s, kept inside the track. `showProgressText` shows
// the rounded percentage ("42%") in the middle, in the main text colour, or in the text colour of the
// accent once the done part reaches it. At least 200 x 16.
T.ProgressBar {
    id: control

    property color backgroundColor: Theme.AccentColor
    property color foreground: Theme.AccentColor
    property real radius: 0
    property bool showProgressText: false
    readonly property string progressText: Math.round(control.position * 100) + "%"

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding, 200)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding, 16)
    padding: 0

    contentItem: Item {
        clip: control.indeterminate

        Rectangle {
            objectName: "indicator"
            visible: !control.indeterminate
            width: control.visualPosition * parent.width
            height: parent.height
            radius: control.radius
            color: control.foreground
        }
        Rectangle {
            id: block
            objectName: "indeterminateIndicator"
            visible: control.indeterminate
            width: parent.width / 3
            height: parent.height
            color: control.foreground

            NumberAnimation on x {
                running: control.indeterminate && control.visible
                loops: Animation.Infinite
                duration: 3000
                from: -block.width
                to: block.parent ? block.parent.width : 0
            }
        }
        Text {
            objectName: "progressText"
            anchors.centerIn: parent
            visible: control.showProgressText
            text: control.progressText
            font: control.font
            // Once the fill reaches the middle the text stands on the accent fill.
            color: !control.indeterminate && control.position >= 0.5 ? Theme.AccentTextColor : Theme.MainTextColor
            textFormat: Text.PlainText
        }
    }
    background: Rectangle {
        objectName: "track"
        color: control.backgroundColor
        opacity: 0.2
        radius: control.radius
    }
}
