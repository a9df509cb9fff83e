pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Shapes
import Mervane.Ui

// CalendarContainer: the date half of the date and time picker, the twin of AnalogClock: a month
// calendar (no day before 1 January 1601) with cancel and accept buttons under it and a triangle
// below that points at the opener.
//   calendar: the calendar; the host sets its selectedDate and displayDate before each showing
//   load(): called by the host at each showing; remembers the selected day for cancel
//   arrowX, arrowShown: where the triangle is, and whether it shows (the host hides it when the
//   pop-up opens below its opener); it keeps its room either way
// Signals: accepted() once the pop-up has faded out and hidden itself (the calendar keeps the
// user's pick); cancelled() after the remembered day is back and the pop-up is hidden.
Column {
    id: container

    readonly property Calendar calendar: partCalendar
    // The day selected at the last load, "yyyy-MM-dd" (empty for none).
    property string rememberedDay
    property real arrowX: 122
    // The names of the cancel and accept buttons for assistive tools (the host's texts).
    property string cancelText
    property string acceptText
    property bool arrowShown: true
    // The pop-up lies over other rows of its window: opaque in every look, so that they never show
    // through its days.
    readonly property color fillSource: Theme.MenuBackgroundColor
    readonly property color fill: Qt.rgba(fillSource.r, fillSource.g, fillSource.b, 1)

    signal accepted()
    signal cancelled()

    function load() {
        container.rememberedDay = ControlHelpers.dayText(partCalendar.selectedDate)
    }

    function accept() {
        fade.ending = 1
        fade.restart()
    }

    function cancel() {
        partCalendar.selectedDate = ControlHelpers.dayOf(container.rememberedDay)
        fade.ending = 2
        fade.restart()
    }

    NumberAnimation {
        id: fade
        // What the fade ends in: 1 accepted, 2 cancelled (0 nothing).
        property int ending: 0
        target: container
        property: "opacity"
        from: 1
        to: 0
        duration: 300
        onFinished: {
            if (fade.ending === 1) {
                container.visible = false
                container.accepted()
            } else if (fade.ending === 2) {
                container.visible = false
                container.cancelled()
            }
        }
    }

    Calendar {
        id: partCalendar
        objectName: "PartCalendar"
        width: buttonBar.width
        displayDateStart: ControlHelpers.earliestCalendarDate()
        radius: 2
        backgroundColor: container.fill
    }

    Rectangle {
        id: buttonBar
        width: 2 * 136 + 2
        height: 32
        color: container.fill
        border.color: Theme.MainBorderColor
        radius: 4

        Row {
            anchors.fill: parent
            anchors.margins: 1
            IconButton {
                objectName: "CancelButton"
                width: 136
                height: 30
                iconData: "CloseGeometry"
                iconWidth: 12
                iconHeight: 12
                StyleClass.hover: StyleClass.AltHover
                isRepeatEnabled: false
                Accessible.name: container.cancelText
                onClicked: container.cancel()
            }
            IconButton {
                objectName: "AcceptButton"
                width: 136
                height: 30
                iconImage: "CheckmarkImage"
                iconWidth: 14
                iconHeight: 14
                StyleClass.hover: StyleClass.Hover
                isRepeatEnabled: false
                Accessible.name: container.acceptText
                onClicked: container.accept()
            }
        }
    }

    Shape {
        objectName: "DownArrow"
        x: container.arrowX
        opacity: container.arrowShown ? 1 : 0
        width: 30
        height: 30
        ShapePath {
            fillColor: container.fill
            strokeColor: Theme.MainBorderColor
            strokeWidth: 1
            startX: 0
            startY: 0
            PathLine { x: 15; y: 30 }
            PathLine { x: 30; y: 0 }
        }
    }
}
