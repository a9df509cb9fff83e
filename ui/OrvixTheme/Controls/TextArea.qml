pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Mervane.Ui

// Every TextArea: the multi-line text box, in the look of the TextField. The text wraps at the
// box's width, 8 from the left and 4 from top and bottom, the caret in the main text colour and the
// selection in the accent colour; the frame (TextBoxFramePart) shows the box's own
//   backgroundColor, borderColor, borderWidth, radius
// at rest, and its states: pointer, focus, StyleClass.active, `error` and `noHoverBorder`; read only
// or disabled, the disabled fill. Disabled, neither text nor placeholder shows. The placeholder is
// in the palette's PlaceholderTextColor while the box is empty.
// Put it in a ScrollView to scroll.
T.TextArea {
    id: control

    property color backgroundColor: "transparent"
    property color borderColor: "transparent"
    property real borderWidth: 0
    property real radius: 0
    property bool error: false
    property bool noHoverBorder: false

    implicitWidth: Math.max(contentWidth + leftPadding + rightPadding,
                            implicitBackgroundWidth + leftInset + rightInset, 40)
    implicitHeight: Math.max(contentHeight + topPadding + bottomPadding,
                             implicitBackgroundHeight + topInset + bottomInset)
    leftPadding: 8
    topPadding: 4
    rightPadding: 0
    bottomPadding: 4
    wrapMode: TextEdit.Wrap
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
        wrapMode: Text.Wrap
        elide: Text.ElideRight
        horizontalAlignment: control.horizontalAlignment
        visible: control.enabled && control.length === 0 && control.preeditText.length === 0
    }
}
