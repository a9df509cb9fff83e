pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Mervane.Ui

// Every Popup (the flyouts): a bare host with no surface of its own, so it shows exactly what its
// content draws; its padding becomes the content's margin and the content fills the rest. An open
// pop-up has the keys, so Escape closes it and nothing behind it; as it closes, the keys go back to
// the item that had them before.
T.Popup {
    id: control

    property Item keysBefore: null

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    padding: 0
    focus: true
    onAboutToShow: keysBefore = PopupFocus.holder(control)
    onClosed: PopupFocus.giveBack(control, keysBefore)

    background: Item {}
}
