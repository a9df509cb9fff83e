pragma ComponentBehavior: Bound
import QtQuick
import Mervane.Ui

// NumTextBox: a FuncTextBox for whole numbers (pixel widths and heights). Keys that would type
// anything but a digit are dropped (Ctrl+A/C/V/X and the editing keys still work); Escape keeps the
// focus in the box. Pasted text is not filtered, so readers parse the text themselves.
FuncTextBox {
    id: box

    Keys.onPressed: event => {
        const verdict = NumericKeyFilter.forTextBox(event.key, event.modifiers, event.text)
        if (verdict === NumericKeyFilter.KeepFocus) {
            box.forceActiveFocus()
            event.accepted = true
        } else if (verdict === NumericKeyFilter.Drop) {
            event.accepted = true
        }
    }
}
