pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Mervane.Ui

// Every TextField: text at 8 from the left and 4 from top and bottom, the caret in the main text
// colour and the selection in the accent colour. The frame (TextBoxFramePart) shows the box's own
//   backgroundColor, borderColor, borderWidth, radius
// at rest, and its states: pointer, focus, StyleClass.active, `error` and `noHoverBorder`; read only
// or disabled, the disabled fill. Disabled, neither text nor placeholder shows. The placeholder is
// in the palette's PlaceholderTextColor while the box is empty.
// StyleClass.text TxtShadow lifts the text. StyleClass.input: the framed box of the views (the
// secondary background in a main-border frame of 1 with corners of 2), which shows in every look.
T.TextField {
    id: control

    readonly property bool framed: control.StyleClass.input
    property color backgroundColor: framed ? Theme.SecondaryBackgroundColor : "transparent"
    property color borderColor: framed ? Theme.MainBorderColor : "transparent"
    property real borderWidth: framed ? 1 : 0
    property real radius: framed ? 2 : 0
    property bool error: false
    property bool noHoverBorder: false
    readonly property bool shadowed: (control.StyleClass.text & StyleClass.TxtShadow) !== 0

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding, 40)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding)
    leftPadding: 8
    topPadding: 4
    rightPadding: 0
    bottomPadding: 4
    verticalAlignment: TextInput.AlignVCenter
    // The text the view shows as this box's label (a heading or caption beside it): assistive tools
    // read it as its name, else its tooltip, else its placeholder.
    property Text label: null
    Accessible.name: label ? label.text : T.ToolTip.text.length > 0 ? T.ToolTip.text : placeholderText
    hoverEnabled: true
    selectByMouse: true
    color: enabled ? Theme.MainTextColor : "transparent"
    selectionColor: Theme.AccentColor
    selectedTextColor: Theme.AccentTextColor
    placeholderTextColor: Theme.PlaceholderTextColor
    font.family: "Roboto"
    font.weight: Font.Medium
    font.pixelSize: 12

    HoverHandler {
        cursorShape: Qt.IBeamCursor
    }

    background: TextBoxFramePart {
        backgroundColor: control.backgroundColor
        borderColor: control.borderColor
        border.width: control.borderWidth
        radius: control.radius
        boxEnabled: control.enabled
        readOnly: control.readOnly
        hovered: control.hovered
        focused: control.activeFocus
        active: control.StyleClass.active
        error: control.error
        noHoverBorder: control.noHoverBorder

        Text {
            objectName: "textShadow"
            visible: control.shadowed && control.enabled
            x: control.leftPadding + Theme.TextShadow.offsetX
            y: control.topPadding + Theme.TextShadow.offsetY
            width: control.width - control.leftPadding - control.rightPadding
            height: control.height - control.topPadding - control.bottomPadding
            text: control.echoMode === TextInput.Normal ? control.text : control.displayText
            font: control.font
            color: Theme.TextShadow.color
            textFormat: Text.PlainText
            verticalAlignment: control.verticalAlignment
            horizontalAlignment: control.horizontalAlignment
            clip: true
        }
    }

    Text {
        objectName: "placeholder"
        x: control.leftPadding
        y: control.topPadding
        width: control.width - control.leftPadding - control.rightPadding
        height: control.height - control.topPadding - control.bottomPadding
        text: control.placeholderText
        textFormat: Text.PlainText
        font: control.font
        color: control.placeholderTextColor
        verticalAlignment: control.verticalAlignment
        horizontalAlignment: control.horizontalAlignment
        elide: Text.ElideRight
        visible: control.enabled && control.length === 0 && control.preeditText.length === 0
    }
}
