pragma ComponentBehavior: Bound
import QtQuick
import Mervane.Ui

// Shows the messages of the tooltip view model in the message overlay (ToolTipMessage): each new
// message fades in over 0.5 s, stays DisplayDuration and fades out over 0.3 s, then the overlay is
// hidden; a newer message takes over at once and fades in from 0 with its own placement and time;
// blank messages show nothing. A continual message (ContinualMessage, the zoom percentage) shows at
// full opacity at once and fades out 0.5 s long after its interval, leaving the overlay visible at
// opacity 0. Fill the main view with it.
Item {
    id: overlay

    // The tooltip view model; nothing shows while it is null.
    property ToolTipViewModel tip: null
    property alias maximumTextWidth: message.maximumTextWidth
    readonly property alias message: message
    readonly property alias text: message.text
    // Centred vertically, else at the bottom with a margin of 15.
    property bool centered: false
    readonly property bool continualRunning: continualTimer.running || continualFade.running

    enabled: false

    function showMessage() {
        if (!tip || tip.Message.trim().length === 0)
            return
        display.stop()
        message.text = tip.Message
        centered = tip.IsCentered
        stay.duration = Math.max(0, tip.DisplayDuration)
        message.opacity = 0
        message.visible = true
        display.start()
    }

    function hideMessage() {
        message.visible = false
    }

    function showContinually(text: string, isCentered: bool, interval: int) {
        const running = continualRunning
        continualFade.stop()
        message.text = text
        message.visible = true
        if (!running)
            centered = isCentered
        message.opacity = 1
        continualTimer.interval = Math.max(0, interval)
        continualTimer.restart()
    }

    ToolTipMessage {
        id: message
        anchors.horizontalCenter: parent.horizontalCenter
        y: overlay.centered ? (overlay.height - height) / 2 : overlay.height - height - 15
        visible: false
    }

    // The view model's signals start with a capital letter, which Connections cannot name in this
    // Qt; they are connected directly instead.
    property ToolTipViewModel connectedTip: null
    function connectTip() {
        if (connectedTip) {
            connectedTip.MessageChanged.disconnect(showMessage)
            connectedTip.ContinualMessage.disconnect(showContinually)
        }
        connectedTip = tip
        if (tip) {
            tip.MessageChanged.connect(showMessage)
            tip.ContinualMessage.connect(showContinually)
        }
    }
    onTipChanged: connectTip()
    Component.onCompleted: connectTip()

    SequentialAnimation {
        id: display
        NumberAnimation { target: message; property: "opacity"; from: 0; to: 1; duration: 500 }
        PauseAnimation { id: stay }
        NumberAnimation { target: message; property: "opacity"; to: 0; duration: 300 }
        ScriptAction { script: overlay.hideMessage() }
    }

    Timer {
        id: continualTimer
        onTriggered: continualFade.start()
    }
    NumberAnimation {
        id: continualFade
        target: message
        property: "opacity"
        from: 1
        to: 0
        duration: 500
    }
}
