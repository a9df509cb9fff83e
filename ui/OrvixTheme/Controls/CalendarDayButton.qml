pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Mervane.Ui

// A day of the calendar's month view. At rest the day number in the page's faded text colour; under
// the pointer (or pressed) a rounded outline in the secondary border colour and the page's text
// colour; today a secondary-accent fill (fully opaque under the pointer) and the text colour for it;
// selected an accent fill and the accent's text colour; the keyboard's day framed by an accent line;
// days of the neighbouring months at 0.8 opacity; a disabled day shows no outline and its number at
// 0.3 opacity.
T.Button {
    id: control

    property bool selected: false
    property bool inactive: false
    property bool today: false
    property bool dayFocused: false

    implicitWidth: Math.max(5, implicitContentWidth + leftPadding + rightPadding + 10)
    implicitHeight: Math.max(5, implicitContentHeight + topPadding + bottomPadding + 2)
    leftPadding: 6
    rightPadding: 6
    topPadding: 8
    bottomPadding: 8
    focusPolicy: Qt.NoFocus
    hoverEnabled: true
    // Assistive tools read the text it shows, else its tooltip.
    Accessible.name: text.length > 0 ? text : T.ToolTip.text

    contentItem: Item {
        implicitWidth: number.implicitWidth
        implicitHeight: number.implicitHeight

        Text {
            id: number
            objectName: "dayNumber"
            anchors.centerIn: parent
            text: control.text
            font.family: "Roboto"
            font.weight: Font.Normal
            font.pixelSize: control.font.pixelSize
            color: control.selected ? Theme.AccentTextColor
                 : control.today ? Theme.SecondaryAccentTextColor
                 : control.hovered && control.enabled ? Theme.PageTextColor : Theme.PageTextFadedColor
            opacity: control.inactive ? 0.8 : !control.enabled ? 0.3 : 1
        }
    }
    background: Item {
        Rectangle {
            objectName: "outline"
            anchors.fill: parent
            visible: control.enabled && (control.hovered || control.pressed)
            color: "transparent"
            border.color: Theme.SecondaryBorderColor
            border.width: 1
            radius: 3
        }
        Rectangle {
            objectName: "todayBackground"
            anchors.fill: parent
            visible: control.today
            color: Theme.SecondaryAccentColor
            border.color: Theme.SecondaryTextColor
            border.width: 1
            radius: 3
            opacity: control.hovered ? 1 : 0.9
        }
        Rectangle {
            objectName: "selectedBackground"
            anchors.fill: parent
            visible: control.selected
            color: Theme.AccentColor
            border.color: Theme.SecondaryTextColor
            border.width: 1
            radius: 3
        }
        Rectangle {
            objectName: "focusVisual"
            anchors.fill: parent
            visible: control.dayFocused
            color: "transparent"
            border.color: Theme.AccentColor
            border.width: 1
            z: 1
        }
    }
}
