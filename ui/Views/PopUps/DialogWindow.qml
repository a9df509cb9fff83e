pragma ComponentBehavior: Bound
// A dialog's own window over a tool window. A tool window keeps its fixed size, and its save and
// open dialogs may be larger than it: they show in a window of their own, modal to the tool window,
// centred over it and wholly on its screen's working area wherever the tool window lies
// (DialogPlacement). Shown while `shown` holds; its pop-ups fill it and draw its frame.
import QtQuick
import Mervane.Ui

Window {
    id: dialogWindow

    // An item of the tool window.
    required property Item ownerItem
    property bool shown: false

    flags: Qt.Dialog | Qt.FramelessWindowHint
    modality: Qt.WindowModal
    transientParent: ownerItem.Window.window
    visible: false
    color: Theme.DialogBackgroundColor

    function showOrHide() {
        if (shown && !visible) {
            DialogPlacement.placeOver(dialogWindow, ownerItem);
            show();
            requestActivate();
        } else if (!shown && visible) {
            hide();
            DialogPlacement.activate(ownerItem);
        }
    }
    onShownChanged: showOrHide()
    // A question after the dialog (or the dialog after a question) takes another size: placed again.
    onWidthChanged: if (visible)
        DialogPlacement.placeOver(dialogWindow, ownerItem)
    onHeightChanged: if (visible)
        DialogPlacement.placeOver(dialogWindow, ownerItem)
    Component.onCompleted: showOrHide()
}
