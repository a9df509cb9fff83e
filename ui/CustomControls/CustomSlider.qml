pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mervane.Ui

// CustomSlider: a slider whose value also follows the mouse wheel, one stepSize per notch in the
// direction the zoom settings give the wheel (nothing while the touchpad setting is on). The notch
// is taken: it does not scroll the page the slider sits on as well. A notch that changes the value
// reports moved(), like a drag.
Slider {
    id: control

    WheelHandler {
        acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
        onWheel: event => {
            const step = ControlHelpers.sliderWheelStep(event.angleDelta.y, control.stepSize)
            if (step !== 0) {
                const before = control.value
                control.value = Math.min(control.to, Math.max(control.from, control.value + step))
                // A notch is the user's move, as a drag or a key press is.
                if (control.value !== before)
                    control.moved()
            }
            event.accepted = true
        }
    }
}
