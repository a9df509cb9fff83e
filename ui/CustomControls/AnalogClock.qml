pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Shapes
import Mervane.Ui

// AnalogClock: the time half of the date and time picker. A round face with an hour ring inside and
// a minute ring outside (each an accent arc from twelve o'clock to its hand and a faint remaining
// arc; in the afternoon the whole hour ring is tinted), twelve hour numbers, two hands, a digital
// read-out, and cancel and accept buttons under it; a triangle below points at the opener.
// AnalogClockModel holds the rules (dragging, hour clicks, morning and afternoon).
//   selectedTime: "yyyy-MM-ddTHH:mm:ss"; the host sets it before each showing
//   arrowX, arrowShown: where the triangle is, and whether it shows (the host hides it when the
//   clock opens below its opener); it keeps its room either way
// Signals: accepted() 0.3 s after the accept click (the clock has faded out), cancelled() once the
// clock is hidden. Either way the clock ends hidden at opacity 0; the host shows it again.
Column {
    id: clock

    property alias selectedTime: clockModel.selectedTime
    readonly property AnalogClockModel model: AnalogClockModel {
        id: clockModel
        size: 300
    }
    readonly property real face: clockModel.size
    property real arrowX: outerBorder.width / 2 - 15
    // The names of the cancel and accept buttons for assistive tools (the host's texts).
    property string cancelText
    property string acceptText
    property bool arrowShown: true

    signal accepted()
    signal cancelled()

    function accept() {
        fade.ending = 1
        fade.restart()
    }

    function cancel() {
        clockModel.cancel()
        fade.ending = 2
        fade.restart()
    }

    NumberAnimation {
        id: fade
        // What the fade ends in: 1 accepted, 2 cancelled (0 nothing).
        property int ending: 0
        target: clock
        property: "opacity"
        from: 1
        to: 0
        duration: 300
        onFinished: {
            if (fade.ending === 1) {
                clock.accepted()
                hideLater.start()
            } else if (fade.ending === 2) {
                clock.visible = false
                clock.cancelled()
            }
        }
    }

    Timer {
        id: hideLater
        interval: 900
        onTriggered: clock.visible = false
    }

    Rectangle {
        id: outerBorder
        width: clock.face + 30
        height: clock.face + 35
        color: Theme.MainBackgroundColor
        border.color: Theme.MainBorderColor
        border.width: 1
        radius: 4

        Item {
            id: mainPanel
            objectName: "MainPanel"
            x: 15
            y: 20
            width: clock.face
            height: clock.face

            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: Theme.MenuBackgroundColor
                border.color: Theme.MainBorderColor
            }

            component Ring: Shape {
                id: ring
                required property real diameter
                required property real startAngle
                required property real sweepAngle
                property color stroke: Theme.MainBorderColor
                width: diameter
                height: diameter
                anchors.centerIn: parent
                ShapePath {
                    strokeColor: ring.stroke
                    strokeWidth: 8
                    fillColor: "transparent"
                    capStyle: ShapePath.RoundCap
                    joinStyle: ShapePath.RoundJoin
                    PathAngleArc {
                        centerX: ring.diameter / 2
                        centerY: ring.diameter / 2
                        radiusX: ring.diameter / 2
                        radiusY: ring.diameter / 2
                        startAngle: ring.startAngle
                        sweepAngle: ring.sweepAngle
                    }
                }
            }

            Ring { diameter: clock.face - 98; startAngle: 0; sweepAngle: 360 }
            Ring {
                objectName: "remainingHoursArc"
                diameter: clock.face - 100
                startAngle: clockModel.hourAngle - 90
                sweepAngle: 360 - clockModel.hourAngle
                stroke: clockModel.isPm ? Theme.AccentColor : Theme.MainBorderColor
                opacity: 0.3
            }
            Ring {
                diameter: clock.face
                startAngle: clockModel.minuteAngle - 90
                sweepAngle: 360 - clockModel.minuteAngle
                opacity: 0.3
            }
            Ring {
                objectName: "elapsedHoursArc"
                diameter: clock.face - 100
                startAngle: -90
                sweepAngle: clockModel.hourAngle
                stroke: Theme.AccentColor
            }
            Ring {
                objectName: "elapsedMinutesArc"
                diameter: clock.face
                startAngle: -90
                sweepAngle: clockModel.minuteAngle
                stroke: Theme.AccentColor
                opacity: 0.7
            }

            // Presses on the elapsed arcs turn their ring.
            MouseArea {
                property bool hourRing: false
                anchors.fill: parent
                cursorShape: clockModel.ringAt(mouseX, mouseY) !== AnalogClockModel.NoRing ? Qt.PointingHandCursor
                                                                                             : Qt.ArrowCursor
                hoverEnabled: true
                onPressed: mouse => {
                    const ring = clockModel.ringAt(mouse.x, mouse.y)
                    mouse.accepted = ring !== AnalogClockModel.NoRing
                    hourRing = ring === AnalogClockModel.HourRing
                    clockModel.beginDrag()
                }
                onPositionChanged: mouse => {
                    if (pressed)
                        clockModel.dragTo(mouse.x, mouse.y, hourRing)
                }
                onReleased: clockModel.endDrag()
            }

            Repeater {
                model: 12
                delegate: Text {
                    id: number
                    required property int index
                    readonly property point centre: clockModel.numberCentre(index + 1)
                    text: index + 1
                    x: centre.x - width / 2
                    y: centre.y - height / 2
                    font.family: "Roboto"
                    font.weight: Font.Medium
                    font.pixelSize: 14
                    color: numberArea.containsMouse ? Theme.SecondaryAccentColor : Theme.MainTextColor
                    MouseArea {
                        id: numberArea
                        anchors.fill: parent
                        anchors.margins: -4
                        hoverEnabled: true
                        onPressed: clockModel.clickHour(number.index + 1)
                    }
                }
            }

            component Hand: Rectangle {
                id: hand
                required property real angle
                required property bool hourRing
                x: clock.face / 2 - width / 2
                y: clock.face / 2 - height
                color: Theme.PageTextFadedColor
                radius: width / 2
                transform: Rotation {
                    origin.x: hand.width / 2
                    origin.y: hand.height
                    angle: hand.angle
                }
                MouseArea {
                    anchors.fill: parent
                    anchors.margins: -4
                    cursorShape: Qt.PointingHandCursor
                    onPressed: clockModel.beginDrag()
                    onPositionChanged: mouse => {
                        const p = mapToItem(mainPanel, mouse.x, mouse.y)
                        clockModel.dragTo(p.x, p.y, hand.hourRing)
                    }
                    onReleased: clockModel.endDrag()
                }
            }

            Hand { objectName: "hourHand"; width: 8; height: 45; angle: clockModel.hourAngle; hourRing: true }
            Hand { objectName: "minuteHand"; width: 5; height: 60; angle: clockModel.minuteAngle; hourRing: false }

            Rectangle {
                width: 20
                height: 20
                radius: 10
                anchors.centerIn: parent
                color: Theme.PageTextFadedColor
            }

            Text {
                objectName: "DigitalTime"
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 80
                z: 1
                text: clockModel.digitalTime
                font.family: "Roboto"
                font.weight: Font.Medium
                font.pixelSize: 14
                color: Theme.MainTextColor
            }
        }
    }

    Rectangle {
        width: outerBorder.width
        height: 32
        color: Theme.MenuBackgroundColor
        border.color: Theme.MainBorderColor
        radius: 4

        Row {
            anchors.fill: parent
            anchors.margins: 1
            IconButton {
                objectName: "CancelButton"
                width: parent.width / 2
                height: 30
                iconData: "CloseGeometry"
                iconWidth: 12
                iconHeight: 12
                StyleClass.hover: StyleClass.AltHover
                isRepeatEnabled: false
                Accessible.name: clock.cancelText
                onClicked: clock.cancel()
            }
            IconButton {
                objectName: "AcceptButton"
                width: parent.width / 2
                height: 30
                iconImage: "CheckmarkImage"
                iconWidth: 14
                iconHeight: 14
                StyleClass.hover: StyleClass.Hover
                isRepeatEnabled: false
                Accessible.name: clock.acceptText
                onClicked: clock.accept()
            }
        }
    }

    Shape {
        objectName: "DownArrow"
        x: clock.arrowX
        opacity: clock.arrowShown ? 1 : 0
        width: 30
        height: 30
        ShapePath {
            fillColor: Theme.MenuBackgroundColor
            strokeColor: Theme.MainBorderColor
            strokeWidth: 1
            startX: 0
            startY: 0
            PathLine { x: 15; y: 30 }
            PathLine { x: 30; y: 0 }
        }
    }
}
