pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Mervane.Ui

// A month (year view) or a year (decade view) of the calendar: its name in the main text colour, the
// medium face at 14, at least 37 x 38. Under the pointer or pressed an accent fill at half opacity;
// selected (the month or year shown) an accent fill at 0.75; years outside the decade in the faded
// text colour; the keyboard's cell framed by an accent line.
T.Button {
    id: control

    property bool selected: false
    property bool inactive: false
    property bool cellFocused: false

    implicitWidth: Math.max(37, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(38, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: 20
    rightPadding: 20
    topPadding: 15
    bottomPadding: 15
    focusPolicy: Qt.NoFocus
    hoverEnabled: true
    // Assistive tools read the text it shows, else its tooltip.
    Accessible.name: text.length > 0 ? text : T.ToolTip.text
    font: Qt.font({ family: "Roboto", weight: Font.Medium, pixelSize: 14 })

    contentItem: Text {
        objectName: "cellText"
        text: control.text
        font: control.font
        color: control.inactive ? Theme.PageTextFadedColor : Theme.MainTextColor
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    background: Item {
        Rectangle {
            objectName: "selectedBackground"
            anchors.fill: parent
            visible: control.selected
            color: Theme.AccentColor
            opacity: 0.75
        }
        Rectangle {
            objectName: "pointerBackground"
            anchors.fill: parent
            visible: control.hovered || control.pressed
            color: Theme.AccentColor
            opacity: 0.5
        }
        Rectangle {
            objectName: "focusVisual"
            anchors.fill: parent
            visible: control.cellFocused
            color: "transparent"
            border.color: Theme.AccentColor
            border.width: 1
        }
    }
}
