pragma ComponentBehavior: Bound
import QtQuick
import Mervane.Ui

// AnimatedPopUp: the base of every in-window dialog. Declare the dialog where it shows (a Loader in
// the main view's grid that view-model state activates); it opens as soon as it is made: the dimmed
// overlay and the frame fade in while the frame slides into the centre (0.3 s), and a modal layer is
// open until it starts closing.
//   clickingOutsideCloses (false)  a press on the dimmed area outside the frame closes it
//   padding (0)                    space between the frame's border and the content
//   (children)                     the dialog's content, centred in the frame
// From AnimatedPopUpBase: animatedOpening(), animatedClosing(removeFromParent), isOpen, and the
// signals opened(), closed(removeFromParent) (the owner then deactivates it) and
// KeyChanged(key, modifiers) (keys other than Escape while it is the first open pop-up).
// As it starts closing, the keys it took go back to the item that had them when it opened, however
// long its closing animation lasts.
AnimatedPopUpBase {
    id: popUp

    property real padding: 0
    property Item keysBefore: null
    default property alias content: body.data
    readonly property Item overlay: overlayPart
    readonly property Item frame: framePart

    anchors.fill: parent

    Rectangle {
        id: overlayPart
        objectName: "PART_Overlay"
        anchors.fill: parent
        color: "#A8000000"
        opacity: 0

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            // Presses inside the frame that its content leaves alone arrive here too.
            onPressed: mouse => popUp.overlayPressed(framePart.contains(mapToItem(framePart, mouse.x, mouse.y)))
            onWheel: wheel => wheel.accepted = true
        }
    }

    Rectangle {
        id: framePart
        objectName: "PART_Border"
        anchors.centerIn: parent
        width: body.childrenRect.width + 2 * (popUp.padding + border.width)
        height: body.childrenRect.height + 2 * (popUp.padding + border.width)
        // With the glass theme on, the menus' background colour.
        color: Theme.PopUpBackgroundColor
        border.color: Theme.MainBorderColor
        border.width: 1
        radius: 8
        opacity: 0
        transform: Translate {
            id: slide
            x: 50
            y: 100
        }

        Item {
            id: body
            x: popUp.padding + framePart.border.width
            y: popUp.padding + framePart.border.width
            width: childrenRect.width
            height: childrenRect.height
        }
    }

    ParallelAnimation {
        id: opening
        OpacityAnimation { targets: [overlayPart, framePart]; from: 0; to: 1; duration: 300 }
        CenteringAnimation { target: slide; fromX: 50; fromY: 100; toX: 0; toY: 0; duration: 300 }
        onFinished: popUp.openingAnimationFinished()
    }
    ParallelAnimation {
        id: closing
        OpacityAnimation { targets: [overlayPart, framePart]; from: 1; to: 0; duration: 300 }
        CenteringAnimation { target: slide; fromX: 0; fromY: 0; toX: 50; toY: 100; duration: 300 }
        onFinished: popUp.closingAnimationFinished()
    }

    onOpeningStarted: {
        keysBefore = PopupFocus.holder(popUp)
        closing.stop()
        opening.restart()
    }
    onClosingStarted: {
        PopupFocus.giveBack(popUp, keysBefore)
        opening.stop()
        closing.restart()
    }
    Component.onCompleted: animatedOpening()
}
