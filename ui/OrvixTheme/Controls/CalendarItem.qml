pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Mervane.Ui

// The inside of a Calendar: a 35-high header band with the previous and next buttons at its ends and
// the header button (month and year, year, or decade; a click widens the view) between them, over the
// month view (day titles and six weeks of days) or the year view (twelve months or years). While the
// calendar is disabled a veil of the main text colour at the disabled opacity covers it.
T.Control {
    id: control

    required property CalendarState calendarState
    property color backgroundColor: "transparent"
    property color borderColor: "transparent"
    property real borderWidth: 0
    property real radius: 1
    property color headerBackground: "transparent"
    // The keyboard's place shows only while the calendar has the focus.
    property bool showFocus: false

    padding: 0
    topInset: 2
    bottomInset: 2
    topPadding: 2 + borderWidth
    bottomPadding: 2 + borderWidth
    leftPadding: borderWidth
    rightPadding: borderWidth
    implicitWidth: Math.max(implicitBackgroundWidth, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: implicitContentHeight + topPadding + bottomPadding

    contentItem: ColumnLayout {
        spacing: 0

        Item {
            Layout.fillWidth: true
            Layout.preferredHeight: 35
            implicitWidth: previous.width + header.implicitWidth + next.width

            Rectangle {
                objectName: "headerBand"
                anchors.fill: parent
                color: control.headerBackground
            }
            IconButton {
                id: previous
                objectName: "PART_PreviousButton"
                Accessible.name: control.calendarState.previousHeaderText
                width: 30
                height: parent.height
                iconImage: "PrevImage"
                iconWidth: 12
                iconHeight: 12
                isRepeatEnabled: false
                StyleClass.hover: StyleClass.AltHover
                enabled: control.calendarState.canGoPrevious
                onClicked: control.calendarState.previous()
            }
            Button {
                id: header
                objectName: "PART_HeaderButton"
                x: previous.width
                width: parent.width - previous.width - next.width
                height: parent.height
                text: control.calendarState.headerText
                font: Qt.font({ family: "Roboto", weight: Font.Medium, pixelSize: 14 })
                StyleClass.hover: StyleClass.ForegroundHoverAlt
                enabled: control.calendarState.mode !== CalendarState.Decade
                onClicked: control.calendarState.zoomOut()
                // While pressed the header shows no fill of its own.
                background: Rectangle {
                    color: header.pressed ? "transparent" : header.look.shownBackground
                }
            }
            IconButton {
                id: next
                objectName: "PART_NextButton"
                Accessible.name: control.calendarState.nextHeaderText
                x: parent.width - width
                width: 30
                height: parent.height
                iconImage: "NextImage"
                iconWidth: 12
                iconHeight: 12
                isRepeatEnabled: false
                StyleClass.hover: StyleClass.AltHover
                enabled: control.calendarState.canGoNext
                onClicked: control.calendarState.next()
            }
        }
        GridLayout {
            id: monthView
            objectName: "PART_MonthView"
            visible: control.calendarState.mode === CalendarState.Month
            Layout.margins: 10
            Layout.alignment: Qt.AlignHCenter
            columns: 7
            rowSpacing: 0
            columnSpacing: 0

            Repeater {
                model: control.calendarState.dayTitles
                delegate: Label {
                    required property string modelData
                    Layout.alignment: Qt.AlignHCenter
                    topPadding: 4 + 6
                    bottomPadding: 4 + 6
                    leftPadding: 6
                    rightPadding: 6
                    text: modelData
                    StyleClass.text: StyleClass.Txt
                }
            }
            Repeater {
                model: control.calendarState.dayModel
                delegate: CalendarDayButton {
                    required property int index
                    required property string label
                    required property bool isSelected
                    required property bool isInactive
                    required property bool isToday
                    required property bool isFocused
                    required property bool isDisabled
                    Layout.fillWidth: true
                    text: label
                    selected: isSelected
                    inactive: isInactive
                    today: isToday
                    dayFocused: isFocused && control.showFocus
                    enabled: !isDisabled
                    onClicked: control.calendarState.selectDay(index)
                }
            }
        }
        GridLayout {
            id: yearView
            objectName: "PART_YearView"
            visible: control.calendarState.mode !== CalendarState.Month
            Layout.margins: 10
            Layout.alignment: Qt.AlignHCenter
            columns: 4
            rowSpacing: 0
            columnSpacing: 0

            Repeater {
                model: yearView.visible ? control.calendarState.cellModel : null
                delegate: CalendarButton {
                    required property int index
                    required property string label
                    required property bool isSelected
                    required property bool isInactive
                    required property bool isFocused
                    required property bool isDisabled
                    Layout.fillWidth: true
                    text: label
                    selected: isSelected
                    inactive: isInactive
                    cellFocused: isFocused && control.showFocus
                    enabled: !isDisabled
                    onClicked: control.calendarState.chooseCell(index)
                }
            }
        }
    }
    background: Rectangle {
        color: control.backgroundColor
        border.color: control.borderColor
        border.width: control.borderWidth
        radius: control.radius

        Rectangle {
            objectName: "DisabledVisual"
            anchors.fill: parent
            visible: !control.enabled
            color: Theme.MainTextColor
            opacity: Theme.ThemeDisabledOpacity
            radius: parent.radius
            z: 10
        }
    }
}
