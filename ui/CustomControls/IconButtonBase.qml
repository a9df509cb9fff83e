pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Mervane.Ui

// What IconButton and TextIconButton share: the repeat of a held button, the icon choice and the
// button look. Use IconButton or TextIconButton; this base has no content of its own.
//   iconImage (string)    key of a drawn icon of the icon set; used when it names one
//   iconData (string)     key of a path geometry of the icon set; used when iconImage is not
//   iconWidth, iconHeight size of the icon (0 by default: nothing shows)
//   interval (100), delay (300)  milliseconds between repeated clicks, and before the first
//   isRepeatEnabled (true)       whether holding the button repeats its click
//   busy (false)          while true, a held button skips its repeated clicks (bind it to the work a
//                         click starts, so that a hold never queues clicks behind it)
//   hoverClass            look under the pointer ("hover", "altHover", "noBorderHover", ...; see
//                         ButtonLook), "" for none
//   active, focusClass    the "active" look; an accent border while the focus is inside
//   backgroundColor, borderColor, borderWidth, radius, foreground: the button's own look
//   glassTheme            the glass-theme setting, read when the button is made
// Signals: clicked() on release and once per repeat while held, as any button's.
T.Button {
    id: control

    property string iconImage
    property string iconData
    property real iconWidth: 0
    property real iconHeight: 0
    property int interval: 100
    property int delay: 300
    property bool isRepeatEnabled: true
    property bool busy: false
    property string hoverClass
    property bool active: false
    property bool focusClass: false
    property color backgroundColor: "transparent"
    property color borderColor: "transparent"
    property real borderWidth: 0
    property real radius: 0
    property color foreground: Theme.MainTextColor
    readonly property bool glassTheme: Theme.glassThemeEnabled()
    readonly property IconChoice iconChoice: IconChoice {
        iconImage: control.iconImage
        iconData: control.iconData
    }
    readonly property ButtonLook look: ButtonLook {
        hoverClass: control.hoverClass
        hovered: control.hovered
        pressed: control.pressed
        active: control.active
        focusClass: control.focusClass
        focusWithin: control.activeFocus
        background: control.backgroundColor
        border: control.borderColor
        borderWidth: control.borderWidth
        foreground: control.foreground
    }

    focusPolicy: Qt.NoFocus
    // A disabled button shows no hover look and no tooltip.
    hoverEnabled: enabled
    padding: 0
    opacity: enabled ? 1 : Theme.ThemeDisabledOpacity
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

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

    background: Rectangle {
        color: control.look.shownBackground
        border.color: control.look.shownBorder
        border.width: control.look.shownBorderWidth
        radius: control.radius
    }
}
