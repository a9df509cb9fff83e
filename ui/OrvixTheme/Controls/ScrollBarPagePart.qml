pragma ComponentBehavior: Bound
import QtQuick

// A page area of the style's scroll bar: the transparent part of the track on one side of the thumb.
// Held, it pages toward the press every 55 ms until the thumb reaches the pointer.
RepeatButton {
    id: area

    // Emitted with the press point in the area's own coordinates at that moment.
    signal paged(point pressedAt)

    property point pressedInBar
    readonly property Item bar: parent

    focusPolicy: Qt.NoFocus
    // Part of its bar: assistive tools read the bar (its value), not its parts.
    Accessible.ignored: true
    repeatInterval: 55
    contentItem: Item {}
    background: Item {}

    onPressed: pressedInBar = mapToItem(bar, pressX, pressY)
    onClicked: paged(mapFromItem(bar, pressedInBar))
}
