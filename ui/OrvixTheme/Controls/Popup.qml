pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T

// Every Popup (the flyouts): a bare host with no surface of its own, so it shows exactly what its
// content draws; its padding becomes the content's margin and the content fills the rest.
T.Popup {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    padding: 0

    background: Item {}
}
