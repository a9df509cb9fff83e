pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Mervane.Ui

// Every SpinBox (the decimal number inputs): a transparent, borderless text box set in by 4 inside
// a button spinner (Part of the style: ButtonSpinner) that draws the frame in `backgroundColor`
// (the main background) and `borderColor` (the main border), with the spin buttons on the right or,
// with `buttonsOnLeft`, on the left; `showButtonSpinner` hides them. `decimals` makes the integer
// `value` a fixed-point number: with 2 decimals a value of 150 shows "1.50", and `realValue` is 1.5.
// Typed text is read in the program's locale (a point always works); text that is not a number
// leaves the value as it was. The text box alone takes the keyboard focus. With `allowsEmpty` a box
// the user empties stays empty: `empty` is then true (the value keeps its last number, which the
// owner may read as its default) until a number is typed or the box is spun.
T.SpinBox {
    id: control

    property int decimals: 0
    readonly property real factor: Math.pow(10, decimals)
    readonly property real realValue: value / factor
    property bool showButtonSpinner: true
    property bool buttonsOnLeft: false
    property bool error: false
    // StyleClass.input: the framed box of the views, on the secondary background.
    property color backgroundColor: control.StyleClass.input ? Theme.SecondaryBackgroundColor : Theme.MainBackgroundColor
    property color borderColor: Theme.MainBorderColor
    property real borderWidth: 1
    property real radius: 0
    property string placeholderText
    property bool allowsEmpty: false
    property bool empty: false

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    padding: 0
    editable: true
    // The text the view shows as this box's label (a heading or caption beside it): assistive tools
    // read it as its name, else its tooltip, else its placeholder.
    property Text label: null
    Accessible.name: label ? label.text : T.ToolTip.text.length > 0 ? T.ToolTip.text : placeholderText
    hoverEnabled: true
    font.family: "Roboto"
    font.weight: Font.Medium
    font.pixelSize: 12

    textFromValue: (v, locale) => NumericText.format(v / control.factor, control.decimals, locale)
    valueFromText: (text, locale) => {
        const number = NumericText.parse(text, locale)
        return number === undefined ? control.value : Math.round(number * control.factor)
    }

    validator: RegularExpressionValidator {
        // Digits, signs, separators and an exponent; the value itself is checked on reading.
        regularExpression: /[-+0-9.,eE\s]*/
    }

    contentItem: ButtonSpinner {
        id: spinner
        objectName: "spinner"
        focusPolicy: Qt.NoFocus
        // Tab reaches the spin box, whose focus stops here: the text box takes it on.
        onActiveFocusChanged: if (activeFocus && !input.activeFocus) input.forceActiveFocus()
        padding: 0
        showButtonSpinner: control.showButtonSpinner
        buttonsOnLeft: control.buttonsOnLeft
        allowSpin: control.enabled && !input.readOnly
        error: control.error
        backgroundColor: control.backgroundColor
        borderColor: control.borderColor
        borderWidth: control.borderWidth
        radius: control.radius
        onSpinUp: {
            control.empty = false
            control.increase()
            control.valueModified()
        }
        onSpinDown: {
            control.empty = false
            control.decrease()
            control.valueModified()
        }

        TextInput {
            id: input
            objectName: "textBox"
            anchors.fill: parent
            anchors.margins: 4
            leftPadding: 4
            rightPadding: 4
            text: control.empty ? "" : control.displayText
            font: control.font
            color: Theme.MainTextColor
            selectionColor: Theme.AccentColor
            selectedTextColor: Theme.MainTextColor
            selectByMouse: true
            clip: true
            verticalAlignment: TextInput.AlignVCenter
            readOnly: !control.editable
            validator: control.validator
            inputMethodHints: control.inputMethodHints
            focus: true
            Accessible.name: control.Accessible.name
            // Enter or leaving the box takes what was typed; the box then shows the value again.
            onEditingFinished: {
                if (control.allowsEmpty && text.trim().length === 0) {
                    if (!control.empty) {
                        control.empty = true
                        control.valueModified()
                    }
                } else {
                    const typed = control.valueFromText(text, control.locale)
                    if (typed !== control.value || control.empty) {
                        control.empty = false
                        control.value = typed
                        control.valueModified()
                    }
                }
                text = Qt.binding(() => control.empty ? "" : control.displayText)
            }

            Text {
                objectName: "placeholder"
                anchors.fill: parent
                leftPadding: parent.leftPadding
                visible: parent.length === 0 && control.placeholderText.length > 0
                text: control.placeholderText
                font: parent.font
                color: Theme.PlaceholderTextColor
                verticalAlignment: Text.AlignVCenter
                textFormat: Text.PlainText
            }
        }
    }

    // The spinner draws both buttons; the template's own indicators take no room.
    up.indicator: Item {}
    down.indicator: Item {}
    background: Item {}
}
