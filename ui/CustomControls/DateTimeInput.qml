pragma ComponentBehavior: Bound
import QtQuick
import Mervane.Ui

// DateTimeInput: one optional date and time typed part by part, in the order and with the separators
// of the locale's short date, then " — ", hour, the time separator and minute, and a morning/afternoon
// switch where the locale writes a 12-hour clock (DateTimeInputModel has the rules).
//   selectedDateTime (read only): the value, "yyyy-MM-ddTHH:mm:ss", empty for none
//   show(value): puts a value into the boxes (the host's value changed)
//   error (read only): the parts are numbers that form no date and time
//   backgroundColor
//   name: what the input stands for ("Date taken"); assistive tools read each box by it and its part
//   ("Date taken, day")
// Signals: enterReleased() when Enter is released in a box. Up and Down step the part of the box.
// While disabled only the number boxes show. Empty boxes hint the present date and time only while
// one of them has the focus: without a value the input shows nothing.
Rectangle {
    id: input

    readonly property string selectedDateTime: model.selectedDateTime
    readonly property bool error: model.error
    property color backgroundColor: Theme.SecondaryBackgroundColor
    property string name
    readonly property DateTimeInputModel model: DateTimeInputModel {}

    signal enterReleased()

    function show(value: string) {
        model.selectedDateTime = value
    }

    implicitWidth: row.implicitWidth + 12
    implicitHeight: 32
    color: backgroundColor
    radius: 2
    border.width: 1
    border.color: {
        if (!input.enabled)
            return Theme.DisabledBackgroundColor
        if (input.error)
            return Theme.ErrorBrush
        if (row.focusInside)
            return Theme.AccentColor
        return hover.hovered ? Theme.SecondaryBorderColor : Theme.MainBorderColor
    }

    HoverHandler { id: hover }

    component PartBox: FuncTextBox {
        id: box

        required property string part
        readonly property int digits: part === "year" ? 4 : 2
        readonly property string partName: input.model.partNames[["year", "month", "day", "hour", "minute"].indexOf(part)] ?? ""

        objectName: part + "Box"
        Accessible.name: input.name.length > 0 ? input.name + input.model.nameSeparator + partName : partName
        // Qt reads a text box's placeholder as its description; here the placeholder is the present
        // time, which says nothing of the box: the description stays empty.
        Accessible.description: ""
        Accessible.onDescriptionChanged: if (Accessible.description !== "") Accessible.description = ""
        text: input.model[part + "Text"]
        placeholderText: input.model.hints[["year", "month", "day", "hour", "minute"].indexOf(part)]
        // The present date and time as hints, only while the user types here: an empty box that is
        // not being edited shows no date that could pass for its value.
        placeholderTextColor: row.focusInside ? Theme.PlaceholderTextColor : "transparent"
        maximumLength: digits
        horizontalAlignment: TextInput.AlignHCenter
        leftPadding: 0
        rightPadding: 0
        implicitWidth: 9 * digits
        noHoverBorder: true
        inputMethodHints: Qt.ImhDigitsOnly
        onTextEdited: input.model.setPart(part, text)
        onActiveFocusChanged: if (!activeFocus) input.model.normalize()
        Keys.onUpPressed: {
            input.model.step(part, 1)
            selectAll()
        }
        Keys.onDownPressed: {
            input.model.step(part, -1)
            selectAll()
        }
        Keys.onReleased: event => {
            if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                input.model.normalize()
                input.enterReleased()
            }
        }
    }

    component Separator: Text {
        font.family: "Roboto"
        font.weight: Font.Medium
        font.pixelSize: 12
        color: Theme.MainTextColor
        opacity: 0.6
        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
        visible: input.enabled
    }

    Row {
        id: row

        readonly property bool focusInside: first.activeFocus || second.activeFocus || third.activeFocus
                                            || hourBox.activeFocus || minuteBox.activeFocus

        anchors.verticalCenter: parent.verticalCenter
        x: 6
        spacing: 0

        PartBox { id: first; part: input.model.dateOrder[0] }
        Separator { text: " " + input.model.dateSeparator + " " }
        PartBox { id: second; part: input.model.dateOrder[1] }
        Separator { text: " " + input.model.dateSeparator + " " }
        PartBox { id: third; part: input.model.dateOrder[2] }
        Separator { text: " \u2014 " }
        PartBox { id: hourBox; part: "hour" }
        Separator { text: input.model.timeSeparator; opacity: 1 }
        PartBox { id: minuteBox; part: "minute" }
        IconButton {
            objectName: "amPmToggle"
            // Named by what it shows (AM or PM).
            Accessible.name: amPm.text
            visible: input.model.twelveHour && input.enabled
            height: 24
            width: amPm.implicitWidth + 10
            isRepeatEnabled: false
            StyleClass.hover: StyleClass.Hover
            onClicked: input.model.toggleAmPm()

            Text {
                id: amPm
                anchors.centerIn: parent
                text: input.model.amPmText
                font.family: "Roboto"
                font.weight: Font.Medium
                font.pixelSize: 12
                color: Theme.MainTextColor
            }
        }
    }
}
