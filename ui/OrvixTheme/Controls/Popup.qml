pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Mervane.Ui

// Every Popup (the flyouts): a bare host with no surface of its own, so it shows exactly what its
// content draws; its padding becomes the content's margin and the content fills the rest. An open
// pop-up has the keys, so Escape closes it and nothing behind it; as it closes (as soon as it is
// closed, while it fades out, and again once it is gone) the keys go back to the item that had them
// before. Assistive tools read it by `accessibleName`.
T.Popup {
    id: control

    property Item keysBefore: null
    property string accessibleName

    onAccessibleNameChanged: PopupAccessibility.setName(control, accessibleName)
    Component.onCompleted: if (accessibleName.length > 0) PopupAccessibility.setName(control, accessibleName)

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    padding: 0
    focus: true
    onAboutToShow: keysBefore = PopupFocus.holder(control)
    onAboutToHide: PopupFocus.giveBack(control, keysBefore)
    // Qt Quick puts the keys on the window's content once the exit transition ends.
    onClosed: PopupFocus.giveBack(control, keysBefore)

    background: Item {}
}
