// An on/off switch of a settings page, 300 wide with its text. It shows `value`; a click reports the
// new state through flipped(on) (the page writes the view model or runs a command), and the switch
// then shows `value` again, so it never shows a state the program does not have.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mervane.Ui

Switch {
    id: control

    property bool value
    signal flipped(bool on)

    width: 300
    checked: value
    // The label: secondary text colour, 240 wide at most, beside the indicator.
    contentItem: Text {
        leftPadding: control.indicator ? control.indicator.width + control.spacing : 0
        width: Math.min(implicitWidth, 240)
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.Wrap
        text: control.text
        color: Theme.PageTextColor
        opacity: control.enabled ? 1 : Theme.ThemeDisabledOpacity
        font: control.font
    }
    onToggled: {
        const on = checked;
        control.flipped(on);
        control.checked = Qt.binding(() => control.value);
    }
}
