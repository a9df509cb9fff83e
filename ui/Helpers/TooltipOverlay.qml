pragma ComponentBehavior: Bound
import QtQuick
import Mervane.Ui

// The in-window message over the main view. It shows each new message of the tooltip view model:
// fade in over 0.5 s, stay DisplayDuration, fade out over 0.3 s; a newer message takes over at once
// and fades in from 0 with its own placement and time. A continual message (ContinualMessage) shows
// at full opacity at once and fades out 0.5 s long after its interval; the overlay stays visible at
// opacity 0 afterwards. Fill the main view with it.
Item {
    id: overlay

    // The tooltip view model; nothing shows while it is null.
    property ToolTipViewModel tip: null
    // Whether a continual message is on show (between its first value and its fade-out's end).
    readonly property bool continualRunning: continualTimer.running || continualFade.running
    property alias text: label.text
    property alias label: label
    readonly property bool centered: box.anchors.verticalCenter !== undefined

    visible: false
    opacity: 0

    function place(centered: bool) {
        if (centered) {
            box.anchors.bottom = undefined
            box.anchors.bottomMargin = 0
            box.anchors.verticalCenter = overlay.verticalCenter
        } else {
            box.anchors.verticalCenter = undefined
            box.anchors.bottom = overlay.bottom
            box.anchors.bottomMargin = 15
        }
    }

    function showMessage() {
        if (!tip || tip.Message.trim().length === 0)
            return
        display.stop()
        label.text = tip.Message
        place(tip.IsCentered)
        fadeIn.from = 0
        stay.duration = Math.max(0, tip.DisplayDuration)
        display.start()
    }

    function showContinually(text: string, centered: bool, interval: int) {
        continualFade.stop()
        label.text = text
        overlay.visible = true
        if (!continualRunning)
            place(centered)
        overlay.opacity = 1
        continualTimer.interval = Math.max(0, interval)
        continualTimer.restart()
    }

    Connections {
        target: overlay.tip
        function onMessageChanged() { overlay.showMessage() }
        function onContinualMessage(text: string, centered: bool, intervalMs: int) {
            overlay.showContinually(text, centered, intervalMs)
        }
    }

    SequentialAnimation {
        id: display
        ScriptAction { script: { overlay.opacity = 0; overlay.visible = true } }
        NumberAnimation { id: fadeIn; target: overlay; property: "opacity"; to: 1; duration: 500 }
        PauseAnimation { id: stay }
        NumberAnimation { target: overlay; property: "opacity"; to: 0; duration: 300 }
        ScriptAction { script: overlay.visible = false }
    }

    Timer {
        id: continualTimer
        onTriggered: continualFade.start()
    }
    NumberAnimation {
        id: continualFade
        target: overlay
        property: "opacity"
        from: 1
        to: 0
        duration: 500
    }

    Rectangle {
        id: box
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 15
        width: label.implicitWidth + 24
        height: label.implicitHeight + 12
        radius: 4
        color: Theme.MenuBackgroundColor
        border.color: Theme.MainBorderColor

        Text {
            id: label
            anchors.centerIn: parent
            color: Theme.MainTextColor
            font.pixelSize: 16
        }
    }
}
