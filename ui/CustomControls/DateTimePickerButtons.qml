pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mervane.Ui

// DateTimePickerButtons: the editor of one date and time: a DateTimeInput for typing, with calendar
// and clock buttons over its right end that open the calendar pop-up and the analogue clock above them
// (below them when the window has no room above; always inside the window, placed from their real
// size once they have it).
//   selectedDateTime: the value the host shows ("yyyy-MM-ddTHH:mm:ss", empty for none)
//   command, commandParameter: run after each accepted change (when the command exists)
//   pickersVisible: whether the picker buttons show (the host's file is known)
//   texts: the interface texts, which name the buttons for assistive tools
//   Accessible.name (set by the host, the row's label): names the typing boxes too ("Date taken, day")
// Signals: edited(value) for each accepted change, before the command runs: Enter released in the
// box (the typed value, possibly none), the calendar accepted (the picked day at the value's time of
// day, or the present time of day without a value; nothing without a picked day), or the clock
// accepted (the day kept, the clock's time of day; nothing without a day). The host writes the value back into selectedDateTime.
Item {
    id: picker

    property string selectedDateTime
    property Command command
    property var commandParameter
    property bool pickersVisible: true
    property TranslationViewModel texts: null

    signal edited(string value)

    function acceptValue(value: string) {
        picker.edited(value)
        if (picker.command)
            picker.command.execute(picker.commandParameter)
    }

    // Places a flyout inside the window from its real size (FlyoutPlacement): above its button when it
    // fits there, else below it; `preferredX` is its wanted left edge from the button's left edge.
    // Its arrow points at the button where it can. Never a binding on the flyout's own size.
    function placeFlyout(flyout: Popup, button: Item, preferredX: real, content: Item) {
        const window = button.Window.window;
        if (!window || flyout.width <= 0 || flyout.height <= 0)
            return;
        const opener = button.mapToItem(null, 0, 0, button.width, button.height);
        const at = ControlHelpers.flyoutPlacement(opener, Qt.size(flyout.width, flyout.height),
                                                  Qt.size(window.width, window.height), 2, opener.x + preferredX);
        const local = button.mapFromItem(null, at.x, at.y);
        flyout.x = local.x;
        flyout.y = local.y;
        content.arrowShown = !at.below;
        content.arrowX = Math.max(4, Math.min(opener.x + button.width / 2 - at.x - 15, flyout.width - 34));
    }

    implicitWidth: dateBox.implicitWidth + buttons.width
    implicitHeight: 35
    onSelectedDateTimeChanged: dateBox.show(picker.selectedDateTime)
    Component.onCompleted: dateBox.show(picker.selectedDateTime)

    DateTimeInput {
        id: dateBox
        objectName: "DateBox"
        anchors.fill: parent
        name: picker.Accessible.name
        onEnterReleased: picker.acceptValue(dateBox.selectedDateTime)
    }

    Row {
        id: buttons
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        z: 1
        visible: picker.pickersVisible && picker.enabled

        IconButton {
            id: calendarButton
            objectName: "CalendarButton"
            Accessible.name: picker.texts ? picker.texts.Date : ""
            width: 35
            height: 35
            iconImage: "CalendarImage"
            iconWidth: 16
            iconHeight: 16
            StyleClass.hover: StyleClass.AltHover
            isRepeatEnabled: false
            onClicked: {
                calendarPopUp.visible = true
                calendarPopUp.opacity = 1
                const day = ControlHelpers.dayOf(picker.selectedDateTime)
                if (picker.selectedDateTime.length > 0) {
                    calendarPopUp.calendar.selectedDate = day
                    calendarPopUp.calendar.displayDate = day
                }
                calendarPopUp.load()
                calendarFlyout.open()
            }
        }
        IconButton {
            id: clockButton
            objectName: "TimePickerButton"
            Accessible.name: picker.texts ? picker.texts.Time : ""
            width: 35
            height: 35
            iconImage: "ClockImage"
            iconWidth: 18
            iconHeight: 18
            StyleClass.hover: StyleClass.AltHover
            isRepeatEnabled: false
            onClicked: {
                clock.visible = true
                clock.opacity = 1
                if (picker.selectedDateTime.length > 0)
                    clock.selectedTime = picker.selectedDateTime
                clockFlyout.open()
            }
        }
    }

    Popup {
        id: calendarFlyout
        objectName: "CalendarFlyout"
        parent: calendarButton
        padding: 0
        background: null
        // It takes the keys while open: Escape closes it, not the window it is in.
        focus: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
        // Its arrow (137 from its left edge) under the middle of the button.
        function place() {
            picker.placeFlyout(calendarFlyout, calendarButton, calendarButton.width / 2 - 137, calendarPopUp);
        }
        onAboutToShow: place()
        onWidthChanged: if (visible) place()
        onHeightChanged: if (visible) place()

        CalendarContainer {
            id: calendarPopUp
            objectName: "CalendarPopUp"
            cancelText: picker.texts ? picker.texts.Cancel : ""
            acceptText: picker.texts ? picker.texts.Apply : ""
            onAccepted: {
                calendarFlyout.close()
                const value = ControlHelpers.dayAtTimeOf(calendarPopUp.calendar.selectedDate, picker.selectedDateTime)
                if (value.length > 0)
                    picker.acceptValue(value)
            }
            onCancelled: calendarFlyout.close()
        }
    }

    Popup {
        id: clockFlyout
        objectName: "ClockFlyout"
        parent: clockButton
        padding: 0
        background: null
        // It takes the keys while open: Escape closes it, not the window it is in.
        focus: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
        // Centred over the button.
        function place() {
            picker.placeFlyout(clockFlyout, clockButton, (clockButton.width - clockFlyout.width) / 2, clock);
        }
        onAboutToShow: place()
        onWidthChanged: if (visible) place()
        onHeightChanged: if (visible) place()

        AnalogClock {
            id: clock
            objectName: "Clock"
            cancelText: picker.texts ? picker.texts.Cancel : ""
            acceptText: picker.texts ? picker.texts.Apply : ""
            onAccepted: {
                clockFlyout.close()
                if (picker.selectedDateTime.length > 0)
                    picker.acceptValue(ControlHelpers.combineDateTime(picker.selectedDateTime, clock.selectedTime))
            }
            onCancelled: clockFlyout.close()
        }
    }
}
