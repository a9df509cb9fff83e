pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Mervane.Ui

// A framed area holding a content (a text box; give it anchors.fill: parent) beside a column of two spin buttons, the up one above
// the down one, on the right (or the left: buttonsOnLeft). The frame is the spinner's own
// borderColor (the main border colour), the secondary border colour under the pointer, the accent
// colour while it has the keyboard focus and the error colour in the error state, which wins.
//   showButtonSpinner (true), buttonsOnLeft (false), allowSpin (true), error (false)
//   backgroundColor, borderColor, borderWidth, radius
// Signals: spinUp() and spinDown(), repeated every 55 ms while a button is held.
T.Control {
    id: control

    default property alias content: holder.data
    property bool showButtonSpinner: true
    property bool buttonsOnLeft: false
    property bool allowSpin: true
    property bool error: false
    property color backgroundColor: "transparent"
    property color borderColor: Theme.MainBorderColor
    property real borderWidth: 1
    property real radius: 0

    signal spinUp()
    signal spinDown()

    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    // The frame sits inside the padding, and the content inside the frame and the padding again.
    leftInset: padding
    rightInset: padding
    topInset: padding
    bottomInset: padding
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    contentItem: Item {
        implicitWidth: holder.childrenRect.width + 2 * (control.padding + control.borderWidth) + buttons.width
        implicitHeight: Math.max(holder.childrenRect.height + 2 * (control.padding + control.borderWidth),
                                 2 * 12)

        Column {
            id: buttons
            objectName: "spinnerPanel"
            visible: control.showButtonSpinner
            x: control.buttonsOnLeft ? control.borderWidth : parent.width - width - control.borderWidth
            y: control.borderWidth
            width: visible ? upButton.implicitWidth : 0
            height: parent.height - 2 * control.borderWidth

            ButtonSpinnerArrowPart {
                id: upButton
                objectName: "increaseButton"
                up: true
                width: parent.width
                height: parent.height / 2
                enabled: control.allowSpin
                repeatInterval: 55
                onClicked: control.spinUp()
            }
            ButtonSpinnerArrowPart {
                objectName: "decreaseButton"
                up: false
                width: parent.width
                height: parent.height / 2
                enabled: control.allowSpin
                repeatInterval: 55
                onClicked: control.spinDown()
            }
        }
        Item {
            id: holder
            objectName: "content"
            x: (control.buttonsOnLeft ? buttons.width : 0) + control.borderWidth + control.padding
            y: control.borderWidth + control.padding
            width: parent.width - buttons.width - 2 * (control.borderWidth + control.padding)
            height: parent.height - 2 * (control.borderWidth + control.padding)
        }
    }
    background: Rectangle {
        objectName: "frame"
        color: control.backgroundColor
        radius: control.radius
        border.width: control.borderWidth
        border.color: control.error ? Theme.ErrorBrush
                    : control.activeFocus ? Theme.AccentColor
                    : control.hovered ? Theme.SecondaryBorderColor : control.borderColor
    }
}
