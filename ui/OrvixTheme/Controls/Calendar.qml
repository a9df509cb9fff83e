pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Mervane.Ui

// A month calendar with year and decade views, on the main background with a border of 1 in the main
// border colour and corners of 4; its header band is transparent unless headerBackground is set.
// Picking a day sets selectedDate; the arrow keys move the keyboard's place (Page Up and Page Down a
// month, year or decade), Enter takes it.
//   selectedDate, displayDate (a date of the month, year or decade shown), displayDateStart,
//   displayDateEnd (dates outside are disabled), mode (CalendarState.Month, Year, Decade)
//   backgroundColor, borderColor, borderWidth, radius, headerBackground
T.Control {
    id: control

    property alias selectedDate: calendarState.selectedDate
    property alias displayDate: calendarState.displayDate
    property alias displayDateStart: calendarState.displayDateStart
    property alias displayDateEnd: calendarState.displayDateEnd
    property alias mode: calendarState.mode
    readonly property CalendarState calendarState: CalendarState {
        id: calendarState
    }
    property color backgroundColor: Theme.MainBackgroundColor
    property color borderColor: Theme.MainBorderColor
    property real borderWidth: 1
    property real radius: 4
    property color headerBackground: "transparent"

    focusPolicy: Qt.StrongFocus
    padding: 0
    implicitWidth: item.implicitWidth
    implicitHeight: item.implicitHeight
    clip: true

    Keys.onPressed: event => {
        const row = calendarState.rowLength()
        switch (event.key) {
        case Qt.Key_Left: calendarState.moveFocus(-1); break
        case Qt.Key_Right: calendarState.moveFocus(1); break
        case Qt.Key_Up: calendarState.moveFocus(-row); break
        case Qt.Key_Down: calendarState.moveFocus(row); break
        case Qt.Key_PageUp: calendarState.previous(); break
        case Qt.Key_PageDown: calendarState.next(); break
        case Qt.Key_Return:
        case Qt.Key_Enter:
        case Qt.Key_Space: calendarState.selectFocused(); break
        default: return
        }
        event.accepted = true
    }

    contentItem: CalendarItem {
        id: item
        objectName: "PART_CalendarItem"
        calendarState: control.calendarState
        backgroundColor: control.backgroundColor
        borderColor: control.borderColor
        borderWidth: control.borderWidth
        radius: control.radius
        headerBackground: control.headerBackground
        showFocus: control.activeFocus
    }
}
