pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mervane.Ui

// DateTimePickerButtons: the editor of one date and time: a DateTimeInput for typing, with a clock
// button over its right end that opens the analogue clock above it.
//   selectedDateTime: the value the host shows ("yyyy-MM-ddTHH:mm:ss", empty for none)
//   command, commandParameter: run after each accepted change (when the command exists)
//   pickersVisible: whether the picker buttons show (the host's file is known)
// Signals: edited(value) for each accepted change, before the command runs: Enter released in the
// box (the typed value, possibly none), or the clock accepted (the day kept, the clock's time of
// day; nothing without a day). The host writes the value back into selectedDateTime.
Item {
    id: picker

    property string selectedDateTime
    property Command command
    property var commandParameter
    property bool pickersVisible: true

    signal edited(string value)

    function acceptValue(value: string) {
        picker.edited(value)
        if (picker.command)
            picker.command.execute(picker.commandParameter)
    }

    implicitWidth: dateBox.implicitWidth + buttons.width
    implicitHeight: 35
    onSelectedDateTimeChanged: dateBox.show(picker.selectedDateTime)
    Component.onCompleted: dateBox.show(picker.selectedDateTime)

    DateTimeInput {
        id: dateBox
        objectName: "DateBox"
        anchors.fill: parent
        onEnterReleased: picker.acceptValue(dateBox.selectedDateTime)
    }

    Row {
        id: buttons
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        z: 1
        visible: picker.pickersVisible && picker.enabled

        IconButton {
            id: clockButton
            objectName: "TimePickerButton"
            width: 35
            height: 35
            iconImage: "ClockImage"
            iconWidth: 18
            iconHeight: 18
            hoverClass: "altHover"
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
        id: clockFlyout
        objectName: "ClockFlyout"
        parent: clockButton
        x: clockButton.width / 2 - width / 2
        y: -height - 2
        padding: 0
        background: null
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent

        AnalogClock {
            id: clock
            objectName: "Clock"
            onAccepted: {
                clockFlyout.close()
                if (picker.selectedDateTime.length > 0)
                    picker.acceptValue(ControlHelpers.combineDateTime(picker.selectedDateTime, clock.selectedTime))
            }
            onCancelled: clockFlyout.close()
        }
    }
}
