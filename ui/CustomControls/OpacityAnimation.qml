pragma ComponentBehavior: Bound
import QtQuick

// OpacityAnimation: fades `target` (or `targets`) from `from` to `to` over `duration` ms, linearly,
// and leaves the end value in place. Start it with start() or restart().
NumberAnimation {
    property: "opacity"
    easing.type: Easing.Linear
}
