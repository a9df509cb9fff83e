// A slider of a settings page, 300 wide, moving in whole steps of stepSize (a wheel notch is one step).
// It shows `shownValue`; a move by the user (drag, keys or wheel) reports the new value through
// valueMoved(newValue). A value outside the range puts the thumb at the nearer end.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mervane.Ui

CustomSlider {
    id: control

    property real shownValue
    signal valueMoved(real newValue)

    width: 300
    height: 30
    snapMode: Slider.SnapAlways
    value: shownValue
    onMoved: {
        control.valueMoved(control.value);
        control.value = Qt.binding(() => control.shownValue);
    }
}
