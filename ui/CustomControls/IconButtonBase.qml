pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mervane.Ui

// What IconButton and TextIconButton share: the repeat of a held button and the icon choice, on the
// style's button (its colours, frame, hover and active classes through StyleClass, its disabled look).
// Use IconButton or TextIconButton; this base has no content of its own.
//   iconImage (string)    key of a drawn icon of the icon set; used when it names one
//   iconData (string)     key of a path geometry of the icon set; used when iconImage is not
//                         (each takes only its kind: a key of the other kind shows nothing, IconChoice)
//   iconWidth, iconHeight size of the icon (0 by default: nothing shows)
//   interval (100), delay (300)  milliseconds between repeated clicks, and before the first
//   isRepeatEnabled (true)       whether holding the button repeats its click
//   busy (false)          while true, a held button skips its repeated clicks (bind it to the work a
//                         click starts, so that a hold never queues clicks behind it)
// Signals: clicked() on release and once per repeat while held, as any button's.
Button {
    id: control

    property string iconImage
    property string iconData
    property real iconWidth: 0
    property real iconHeight: 0
    property int interval: 100
    property int delay: 300
    property bool isRepeatEnabled: true
    property bool busy: false
    readonly property IconChoice iconChoice: IconChoice {
        iconImage: control.iconImage
        iconData: control.iconData
    }

    // A disabled button shows no hover look and no tooltip.
    hoverEnabled: enabled
    padding: 0

    RepeatClick {
        id: repeat
        interval: control.interval
        delay: control.delay
        isRepeatEnabled: control.isRepeatEnabled
        onRepeated: if (!control.busy) control.clicked()
    }
    Keys.onPressed: event => {
        repeat.keyDown(event.key)
        event.accepted = false
    }
    Keys.onReleased: event => {
        repeat.keyUp()
        event.accepted = false
    }
    onPressed: repeat.pointerPressed(Qt.LeftButton)
    onReleased: repeat.pointerReleased(Qt.LeftButton)
    onPressedChanged: repeat.pressedChanged(pressed)
}
