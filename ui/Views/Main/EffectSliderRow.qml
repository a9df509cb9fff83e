// One row of the effects view: its label above; the slider (named as in the controls' table, its
// bar running through what it does where it has one), the number box that follows it and, unless
// `resettable` is off, the button that returns it to neutral. The wheel moves the slider by its step.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mervane.Ui

Column {
    id: row

    required property EffectsViewController controller
    // The slider's name in the controls' table ("HueSlider").
    required property string name
    required property string label
    property bool resettable: true
    // The reset button's name ("ResetHueBtn"), and its text for assistive tools (the Reset text).
    property string resetName
    property string resetText
    // The room between the slider and the number box, and above and below the slider.
    property real sliderGap: 10
    property real sliderPadding: 1

    readonly property effectControl info: controller.controlInfo(name)
    readonly property int index: info.index
    readonly property real factor: Math.pow(10, info.decimals)
    readonly property bool hasBar: controller.barStopCount(name) > 0
    readonly property real current: controller.Values[index]

    // The bar's stops, the last repeated where it has fewer than seven; transparent without a bar.
    function stopAt(i: int): sliderStop {
        return row.controller.barStop(row.name, i);
    }

    width: parent ? parent.width : implicitWidth
    spacing: 0

    Gradient {
        id: bar

        orientation: Gradient.Horizontal
        GradientStop { position: row.stopAt(0).position; color: row.stopAt(0).color }
        GradientStop { position: row.stopAt(1).position; color: row.stopAt(1).color }
        GradientStop { position: row.stopAt(2).position; color: row.stopAt(2).color }
        GradientStop { position: row.stopAt(3).position; color: row.stopAt(3).color }
        GradientStop { position: row.stopAt(4).position; color: row.stopAt(4).color }
        GradientStop { position: row.stopAt(5).position; color: row.stopAt(5).color }
        GradientStop { position: row.stopAt(6).position; color: row.stopAt(6).color }
    }

    Text {
        id: caption

        text: row.label
        color: Theme.PageTextFadedColor
        font.family: "Roboto"
        font.weight: Font.Medium
        font.pixelSize: 12
    }
    Row {
        spacing: 0

        CustomSlider {
            id: slider

            objectName: row.name
            label: caption
            // The row's width less the number box and the reset button: 400 in the effects window.
            width: Math.min(400, row.width - row.sliderGap - 64 - (row.resettable ? 35 : 0))
            height: 30
            topPadding: row.sliderPadding
            bottomPadding: row.sliderPadding
            from: row.info.minimum
            to: row.info.maximum
            stepSize: row.info.step
            value: row.current
            variant: row.hasBar ? ControlTheme.SetBg : ControlTheme.Default
            barGradient: row.hasBar ? bar : null
            borderColor: Theme.MainBorderColor
            borderWidth: row.hasBar ? 1 : 0
            radius: 3
            onMoved: {
                row.controller.setValue(row.index, value);
                // The wheel writes the value itself: the slider goes on following the controls.
                value = Qt.binding(() => row.current);
            }
        }
        Item {
            width: row.sliderGap
            height: 1
        }
        SpinBox {
            objectName: row.name + "Box"
            label: caption
            width: 64
            height: 30
            anchors.verticalCenter: slider.verticalCenter
            decimals: row.info.decimals
            from: Math.round(row.info.minimum * row.factor)
            to: Math.round(row.info.maximum * row.factor)
            stepSize: Math.round(row.info.boxStep * row.factor)
            value: Math.round(row.current * row.factor)
            onValueModified: {
                row.controller.setValue(row.index, value / row.factor);
                value = Qt.binding(() => Math.round(row.current * row.factor));
            }
        }
        Item {
            visible: row.resettable
            width: 5
            height: 1
        }
        IconButton {
            objectName: row.resetName
            Accessible.name: row.resetText
            Accessible.description: row.label
            visible: row.resettable
            width: 30
            height: 30
            anchors.verticalCenter: slider.verticalCenter
            iconImage: "UndoImage"
            iconWidth: 12
            iconHeight: 12
            isRepeatEnabled: false
            backgroundColor: Theme.MainButtonBackgroundColor
            borderColor: Theme.MainBorderColor
            borderWidth: 1
            StyleClass.hover: StyleClass.Hover
            onClicked: row.controller.resetControl(row.index)
        }
    }
}
