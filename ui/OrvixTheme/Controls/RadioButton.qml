pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Mervane.Ui

// Every RadioButton, in one of two looks chosen by `variant`:
//   ControlTheme.Default       an 18 x 18 square with corners of 6 in the tertiary background and a
//                              border of 1 in `borderColor` (SecondaryBorderColor under the pointer);
//                              checked, it fills with the accent colour and shows a white dot of 10;
//                              the caption starts 6 after the square
//   ControlTheme.NoneTemplate  the caption alone, 4 in, in every state
// The whole button takes the pointer. Disabled: the square, dot and caption at half opacity.
T.RadioButton {
    id: control

    property int variant: ControlTheme.Default
    readonly property bool bare: variant === ControlTheme.NoneTemplate
    property color backgroundColor: "#00ffffff"
    property color borderColor: Theme.MainBorderColor
    property color foreground: Theme.MainTextColor

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding,
                             implicitIndicatorHeight + topPadding + bottomPadding)
    padding: 0
    spacing: 6
    hoverEnabled: true
    // Assistive tools read the text it shows, else its tooltip.
    Accessible.name: text.length > 0 ? text : T.ToolTip.text

    indicator: Rectangle {
        objectName: "border"
        visible: !control.bare
        x: control.leftPadding
        y: control.topPadding + (control.availableHeight - height) / 2
        implicitWidth: 18
        implicitHeight: 18
        radius: 6
        color: control.checked ? Theme.AccentColor : Theme.TertiaryBackgroundColor
        border.width: 1
        border.color: control.hovered ? Theme.SecondaryBorderColor : control.borderColor
        opacity: control.enabled ? 1 : Theme.ThemeDisabledOpacity

        Rectangle {
            objectName: "checkMark"
            visible: control.checked
            anchors.centerIn: parent
            width: 10
            height: 10
            radius: 5
            color: "#ffffffff"
        }
    }
    contentItem: Text {
        objectName: "caption"
        leftPadding: control.bare ? 4 : control.indicator.width + control.spacing
        text: control.text
        font: control.font
        color: control.foreground
        // The specified look dims only the square; the caption dims with it so a disabled choice reads
        // as one.
        opacity: control.enabled || control.bare ? 1 : Theme.ThemeDisabledOpacity
        textFormat: Text.PlainText
        verticalAlignment: Text.AlignVCenter
    }
    FocusFramePart {
        control: control
    }
    background: Rectangle {
        color: control.backgroundColor
    }
}
