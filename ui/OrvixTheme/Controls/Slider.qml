pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Mervane.Ui

// Every Slider, in one of two looks chosen by `variant`:
//   ControlTheme.Default  a track 12 thick in the accent colour, full from the start to the thumb
//                         and at 20 % beyond it; the thumb in the main button colour
//   ControlTheme.SetBg    a bar 14 thick painted with the slider's own backgroundColor (or its
//                         barGradient, run along the track), borderColor, borderWidth and radius;
//                         the thumb in the secondary button colour
// The thumb is a 22 x 22 square with a border of 1.5 in the main border colour that fills with the
// accent colour under the pointer. At least 40 x 20; disabled, half opacity. Vertical sliders get
// the same look turned upright.
T.Slider {
    id: control

    property int variant: ControlTheme.Default
    readonly property bool setBg: variant === ControlTheme.SetBg
    property color backgroundColor: "transparent"
    // A horizontal gradient along the SetBg bar in place of backgroundColor.
    property Gradient barGradient: null
    property color borderColor: "transparent"
    property real borderWidth: 0
    property real radius: 0
    readonly property real thickness: setBg ? 14 : 12

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitHandleWidth + leftPadding + rightPadding, horizontal ? 40 : 22)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitHandleHeight + topPadding + bottomPadding, horizontal ? 22 : 40)
    padding: 0
    // The text the view shows as this slider's label (a heading or caption beside it): assistive tools
    // read it as its name, else its tooltip.
    property Text label: null
    Accessible.name: label ? label.text : T.ToolTip.text
    hoverEnabled: true
    opacity: enabled ? 1 : Theme.ThemeDisabledOpacity

    FocusFramePart {
        control: control
        radius: control.radius
    }
    handle: Rectangle {
        objectName: "thumb"
        x: control.leftPadding + (control.horizontal ? control.visualPosition * (control.availableWidth - width)
                                                     : (control.availableWidth - width) / 2)
        y: control.topPadding + (control.horizontal ? (control.availableHeight - height) / 2
                                                    : control.visualPosition * (control.availableHeight - height))
        implicitWidth: 22
        implicitHeight: 22
        color: thumbHover.hovered ? Theme.AccentColor
             : control.setBg ? Theme.SecondaryButtonBackgroundColor : Theme.MainButtonBackgroundColor
        border.color: Theme.MainBorderColor
        border.width: 1.5

        HoverHandler {
            id: thumbHover
        }
    }

    background: Item {
        x: control.leftPadding
        y: control.topPadding
        width: control.availableWidth
        height: control.availableHeight

        // The SetBg bar.
        Rectangle {
            objectName: "bar"
            visible: control.setBg
            x: control.horizontal ? 0 : (parent.width - width) / 2
            y: control.horizontal ? (parent.height - height) / 2 : 0
            width: control.horizontal ? parent.width : control.thickness
            height: control.horizontal ? control.thickness : parent.height
            // Opaque under a gradient (which covers it): Qt draws no rectangle whose colour and
            // border are both transparent, gradient or not, and the glass border is transparent.
            color: control.barGradient ? "black" : control.backgroundColor
            gradient: control.barGradient
            border.color: control.borderColor
            border.width: control.borderWidth
            radius: control.radius
        }
        // The default track: the part before the thumb and the part after it.
        Rectangle {
            objectName: "decrease"
            visible: !control.setBg
            readonly property real cut: control.visualPosition * ((control.horizontal ? parent.width : parent.height) - 22) + 11
            x: control.horizontal ? (control.mirrored ? cut : 0) : (parent.width - width) / 2
            y: control.horizontal ? (parent.height - height) / 2 : cut
            width: control.horizontal ? (control.mirrored ? parent.width - cut : cut) : control.thickness
            height: control.horizontal ? control.thickness : parent.height - cut
            color: Theme.AccentColor
        }
        Rectangle {
            objectName: "increase"
            visible: !control.setBg
            readonly property real cut: control.visualPosition * ((control.horizontal ? parent.width : parent.height) - 22) + 11
            x: control.horizontal ? (control.mirrored ? 0 : cut) : (parent.width - width) / 2
            y: control.horizontal ? (parent.height - height) / 2 : 0
            width: control.horizontal ? (control.mirrored ? cut : parent.width - cut) : control.thickness
            height: control.horizontal ? control.thickness : cut
            color: Theme.AccentColor
            opacity: 0.2
        }
    }
}
