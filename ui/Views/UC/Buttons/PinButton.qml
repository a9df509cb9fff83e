// The pin toggle of a recent-files row: a pin and an unpin button on the same spot. The row decides
// which of the two shows and what their clicks do (both show until it hides one). While the pointer is
// anywhere over the control its background darkens, also while it moves from one button to the other.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mervane.Ui

Rectangle {
    id: root

    required property MainViewModel vm
    readonly property IconButton pinBtn: pin
    readonly property IconButton unPinBtn: unpin
    // The two buttons cover the whole control, so the pointer is over it exactly when over one of them.
    readonly property bool pointerOver: pin.hovered || unpin.hovered

    implicitWidth: 25
    implicitHeight: 25
    color: pointerOver ? "#2D000000" : "transparent"

    component PinToggle: IconButton {
        anchors.fill: parent
        iconWidth: 12
        iconHeight: 12
        isRepeatEnabled: false
        backgroundColor: "transparent"
        borderWidth: 0
        ToolTip.visible: hovered && ToolTip.text.length > 0
    }

    PinToggle {
        id: pin

        objectName: "PinBtn"
        iconImage: "PinImage"
        ToolTip.text: root.vm.Translation.Pin
    }
    PinToggle {
        id: unpin

        objectName: "UnPinBtn"
        iconImage: "UnPinImage"
        ToolTip.text: root.vm.Translation.Unpin
    }
}
