pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Mervane.Ui

// Every CheckBox: an 18 x 18 glyph (a ticked square when checked, a crossed square when unchecked,
// an empty square when partly checked) and the caption on its right. Its own colours show at rest:
//   backgroundColor, borderColor, borderWidth, radius, foreground
// Under the pointer the frame takes the look of its class (StyleClass.hover: Hover, AltHover or
// NoBorderHover); pressed, Hover and NoBorderHover colour the caption area. StyleClass.changeColor
// draws the glyphs in the secondary text colour (the text colour on the light palette). Disabled:
// half opacity.
T.CheckBox {
    id: control

    property color backgroundColor: "transparent"
    property color borderColor: "transparent"
    property real borderWidth: 0
    property real radius: 0
    property color foreground: Theme.MainTextColor
    readonly property int hoverClass: control.StyleClass.hover
    readonly property bool pointerLook: hovered && (hoverClass === StyleClass.Hover
                                                    || hoverClass === StyleClass.AltHover
                                                    || hoverClass === StyleClass.NoBorderHover)
    readonly property bool pressedLook: pressed && (hoverClass === StyleClass.Hover
                                                    || hoverClass === StyleClass.NoBorderHover)
    readonly property bool alt: control.StyleClass.changeColor

    hoverEnabled: true
    // A box without a text of its own: the caption the view shows beside it. Assistive tools read the
    // box's text, else that caption, else its tooltip.
    property Text label: null
    Accessible.name: text.length > 0 ? text : label ? label.text : T.ToolTip.text
    padding: 4
    spacing: 0
    opacity: enabled ? 1 : Theme.ThemeDisabledOpacity
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding,
                             implicitIndicatorHeight + topPadding + bottomPadding)

    // The glyph box: 20 x 20, inset by the padding once more.
    indicator: Item {
        x: control.leftPadding
        y: control.topPadding + (control.availableHeight - height) / 2
        implicitWidth: 20 + 2 * control.padding
        implicitHeight: 20 + 2 * control.padding

        VectorIcon {
            objectName: "glyph"
            kind: VectorIcon.DrawnIcon
            x: control.padding
            y: control.padding
            width: 18
            height: 18
            icon: control.checkState === Qt.Checked ? (control.alt ? "SquareCheckAltImage" : "SquareCheckImage")
                : control.checkState === Qt.Unchecked ? (control.alt ? "SquareXAltImage" : "SquareXImage")
                : (control.alt ? "SquareAltImage" : "SquareImage")
            color: Theme.MainTextColor
            // The secondary glyphs are white on the dark palette, take the text colour on the light
            // palette's white pages, and the accent's text colour on the accent fill.
            secondaryColor: control.pointerLook && control.hoverClass === StyleClass.Hover ? Theme.AccentTextColor
                                                                                           : Theme.IconSecondaryColor
        }
    }
    contentItem: Text {
        leftPadding: control.indicator.width
        text: control.text
        font: control.font
        color: control.foreground
        textFormat: Text.PlainText
        verticalAlignment: Text.AlignVCenter

        Rectangle {
            objectName: "caption"
            z: -1
            x: parent.leftPadding
            width: parent.width - parent.leftPadding
            height: parent.height
            color: control.pressedLook ? Theme.SecondaryAccentColor : "transparent"
        }
    }
    FocusFramePart {
        control: control
        radius: control.radius
    }
    background: Rectangle {
        objectName: "frame"
        color: !control.pointerLook ? control.backgroundColor
             : control.hoverClass === StyleClass.Hover ? Theme.AccentColor : Theme.AltBackgroundHoverColor
        border.color: control.pointerLook && control.hoverClass === StyleClass.AltHover
                      ? Theme.SecondaryBorderColor : control.borderColor
        border.width: control.borderWidth
        radius: control.radius
    }
}
