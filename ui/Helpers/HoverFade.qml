pragma ComponentBehavior: Bound
import QtQuick
import Mervane.Ui

// Makes its parent (and an optional inner control that fades with it) fade in quickly when the
// pointer enters and fade out slowly a while after it leaves. Declare it inside the control:
//
//     Item { id: arrow; opacity: 0
//         HoverFade { vm: root.vm; secondTarget: arrowButton; needsNavigation: true } }
//
// The button stays at opacity 0 when it has nothing to offer (UIHelper.shouldShowButton). The main
// view calls show() and hideAfterDelay() from its own pointer tracking as well.
Item {
    id: fade

    required property MainViewModel vm
    // The inner control that fades together with the parent, if any.
    property Item secondTarget: null
    // May show in preview mode even when fading buttons are switched off (the hover bar, the window buttons).
    property bool showInPreviewMode: false
    // With an inner control: shows only when there is more than one file to navigate to.
    property bool needsNavigation: false
    // The hover bar is not animated while its view model hides it (its own visibility follows that).
    property bool isHoverBar: false

    readonly property Item mainTarget: parent
    readonly property bool pointerOver: hover.hovered

    anchors.fill: parent

    function shouldShowButton(): bool {
        return UIHelper.shouldShowButton(vm, showInPreviewMode, needsNavigation, secondTarget !== null)
    }

    function hideNow() {
        mainAnimation.stop()
        secondAnimation.stop()
        mainTarget.opacity = 0
        if (secondTarget)
            secondTarget.opacity = 0
    }

    function show() {
        hideTimer.stop()
        if (!shouldShowButton())
            hideNow()
        else
            fadeTo(1.0, UIHelper.fadeInMs)
    }

    function hideAfterDelay(milliseconds: int) {
        hideTimer.interval = milliseconds
        hideTimer.restart()
    }

    function animate(animation: NumberAnimation, item: Item, to: real, milliseconds: int) {
        if (isHoverBar && !vm.HoverbarViewModel.IsHoverbarVisible)
            return
        if (Math.abs(item.opacity - to) < UIHelper.opacityTolerance)
            return
        animation.target = item
        animation.from = item.opacity
        animation.to = to
        animation.duration = milliseconds
        animation.restart()
    }

    function fadeTo(to: real, milliseconds: int) {
        // A fade already at the target leaves a running animation alone.
        if (Math.abs(mainTarget.opacity - to) < UIHelper.opacityTolerance)
            return
        mainAnimation.stop()
        secondAnimation.stop()
        animate(mainAnimation, mainTarget, to, milliseconds)
        if (secondTarget)
            animate(secondAnimation, secondTarget, to, milliseconds)
    }

    NumberAnimation {
        id: mainAnimation
        property: "opacity"
    }
    NumberAnimation {
        id: secondAnimation
        property: "opacity"
    }

    Timer {
        id: hideTimer
        interval: UIHelper.hideDelayMs
        onTriggered: {
            if (!hover.hovered)
                fade.fadeTo(0, UIHelper.fadeOutMs)
        }
    }

    HoverHandler {
        id: hover
        onHoveredChanged: {
            if (hovered) {
                if (!fade.shouldShowButton())
                    fade.hideNow()
                else
                    fade.show()
            } else if (!press.active) {
                // No delayed hide while a button is held (the pointer is captured).
                fade.hideAfterDelay(UIHelper.hideDelayMs)
            }
        }
    }

    PointHandler {
        id: press
        acceptedButtons: Qt.AllButtons
    }
}
