pragma ComponentBehavior: Bound
import QtQuick

// Every RepeatButton: a Button (its look, properties and classes) that clicks again and again while
// it is held: after `delay`, then every `repeatInterval` milliseconds.
Button {
    id: repeating

    property alias delay: repeating.autoRepeatDelay
    property alias repeatInterval: repeating.autoRepeatInterval

    autoRepeat: true
}
