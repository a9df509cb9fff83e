pragma ComponentBehavior: Bound
import QtQuick
import Mervane.Ui

// HeightAnimation: changes `target`'s height from `from` to `to` over `seconds` seconds, linearly,
// and leaves the end value in place. A duration that is not a number is refused (a RangeError).
NumberAnimation {
    property real seconds: 0
    property: "height"
    easing.type: Easing.Linear
    duration: AnimationsHelper.durationFromSeconds(seconds)
}
