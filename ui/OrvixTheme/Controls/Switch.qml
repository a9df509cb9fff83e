pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Mervane.Ui

// Every Switch (the on/off toggles of the settings pages, pop-ups and menus): a 20 x 20 mark, the
// tick image while on and a small cross in `foreground` while off (or partly on), then the caption.
// Its own colours show at rest: backgroundColor, borderColor, borderWidth, radius, foreground.
// Pointer-over looks come from StyleClass.hover:
//   Hover            accent fill, the tick in its alternative colours; pressed: secondary accent
//                    behind the caption
//   AltHover         AltBackgroundHoverColor fill, SecondaryBorderColor border
//   ForegroundHover  the caption (not the cross) in the accent colour
//   NoBorderHover    AltBackgroundHoverColor fill; pressed: secondary accent behind the caption
// StyleClass.changeColor draws the tick in its alternative colours. Disabled: half opacity.
T.Switch {
    id: control

    property color backgroundColor: "transparent"
    property color borderColor: "transparent"
    property real borderWidth: 0
    property real radius: 0
    property color foreground: Theme.MainTextColor
    readonly property int hoverClass: control.StyleClass.hover
    readonly property bool pointer: control.hovered
    readonly property bool pressedLook: control.pressed && (hoverClass === StyleClass.Hover
                                                             || hoverClass === StyleClass.NoBorderHover)

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding,
                             implicitIndicatorHeight + topPadding + bottomPadding)
    padding: 4
    spacing: 0
    hoverEnabled: true
    // Assistive tools read the text it shows, else its tooltip.
    Accessible.name: text.length > 0 ? text : T.ToolTip.text
    opacity: enabled ? 1 : Theme.ThemeDisabledOpacity

    // The mark's box: 20 x 20 with the padding again around it.
    indicator: Item {
        x: control.leftPadding
        y: control.topPadding + (control.availableHeight - height) / 2
        implicitWidth: 20 + 2 * control.padding
        implicitHeight: 20 + 2 * control.padding

        VectorIcon {
            objectName: "tickMark"
            kind: VectorIcon.DrawnIcon
            x: control.padding
            y: control.padding
            width: 18
            height: 18
            visible: control.checked
            icon: control.StyleClass.changeColor || (control.pointer && control.hoverClass === StyleClass.Hover)
                  ? "SquareCheckAltImage" : "SquareCheckImage"
            color: Theme.MainTextColor
            secondaryColor: Theme.SecondaryTextColor
        }
        VectorIcon {
            objectName: "crossMark"
            kind: VectorIcon.Geometry
            x: control.padding + 2
            y: control.padding + 3.9
            width: 11
            height: 11
            visible: !control.checked
            icon: "CrossMarkGeometry"
            color: control.foreground
        }
    }
    contentItem: Text {
        objectName: "caption"
        leftPadding: control.indicator.width + 7
        rightPadding: 5
        text: control.text
        font: control.font
        color: control.pointer && control.hoverClass === StyleClass.ForegroundHover ? Theme.AccentColor
                                                                                    : control.foreground
        textFormat: Text.PlainText
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.Wrap

        Rectangle {
            objectName: "captionFill"
            z: -1
            x: parent.leftPadding
            width: parent.width - parent.leftPadding - parent.rightPadding
            height: parent.height
            color: control.pressedLook ? Theme.SecondaryAccentColor : "transparent"
        }
    }
    FocusFramePart {
        control: control
        radius: control.radius
    }
    background: Rectangle {
        objectName: "border"
        color: !control.pointer ? control.backgroundColor
             : control.hoverClass === StyleClass.NoBorderHover || control.hoverClass === StyleClass.AltHover
               ? Theme.AltBackgroundHoverColor
             : control.hoverClass === StyleClass.Hover ? Theme.AccentColor : control.backgroundColor
        border.color: control.pointer && control.hoverClass === StyleClass.AltHover ? Theme.SecondaryBorderColor
                                                                                     : control.borderColor
        border.width: control.borderWidth
        radius: control.radius
    }
}
