// A key-binding box of the key-binding editor: one gesture slot of one command (the main box shows
// the command's first gesture, the alternative box its last). With the focus, an editable box waits
// for a key ("Press a key…" in the faded colour, Escape no longer closes the window): the key, with
// the modifiers held, is bound to the command and the file written; Escape removes the box's gesture.
// The box returns to its normal look when the key is released, and to the idle state when it loses
// the focus. A read-only box (the fixed rows and the scroll rows) changes nothing.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mervane.Ui

TextField {
    id: box

    // The row's command ("" for a fixed-action row, which keeps the text it was given).
    property string methodName
    // The alternative box of the row.
    property bool alt: false
    // The row may not be edited.
    property bool locked: false
    // Waiting for a key: from gaining the focus until a key is released.
    property bool capturing: false

    function refresh() {
        if (box.methodName.length > 0)
            box.text = KeybindCapture.displayText(box.methodName, box.locked, box.alt);
    }

    readOnly: true
    selectByMouse: false
    color: capturing ? Theme.PageTextFadedColor : Theme.MainTextColor
    StyleClass.hover: StyleClass.Hover
    ToolTip.visible: hovered && ToolTip.text.length > 0
    Component.onCompleted: refresh()
    onMethodNameChanged: refresh()
    onActiveFocusChanged: {
        if (box.locked)
            return;
        box.capturing = box.activeFocus;
        if (box.activeFocus) {
            box.text = KeybindCapture.pressKeyText();
            box.cursorPosition = 0;
            KeybindCapture.setEscapeCloseEnabled(false);
        } else {
            box.refresh();
            KeybindCapture.setEscapeCloseEnabled(true);
        }
    }
    Keys.onPressed: event => {
        if (box.locked)
            return;
        event.accepted = true;
        if (KeybindCapture.keyPressed(box.methodName, box.alt, event.key, event.modifiers, event.nativeVirtualKey)
                && event.key === Qt.Key_Escape)
            box.text = "";
    }
    Keys.onReleased: event => {
        if (box.locked)
            return;
        event.accepted = true;
        box.capturing = false;
        box.refresh();
    }

    Connections {
        target: KeybindCapture

        function onBindingsChanged() {
            if (!box.capturing)
                box.refresh();
        }
    }
}
