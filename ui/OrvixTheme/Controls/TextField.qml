pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Mervane.Ui

// Every TextField: text at 8 from the left and 4 from top and bottom, the caret in the main text
// colour and the selection in the accent colour. The frame shows the box's own colours at rest:
//   backgroundColor, borderColor, borderWidth, radius
// and its border colour by precedence, lowest first: own colour; SecondaryBorderColor under the
// pointer (not read only, not noHoverBorder); AccentColor with the keyboard focus (not read only);
// SecondaryAccentColor with StyleClass.active; ErrorBrush with `error`. Disabled or read only, the
// fill is DisabledBackgroundColor; disabled, neither text nor placeholder shows. The placeholder is
// MainTextColorFaded at half opacity while the box is empty. StyleClass.text TxtShadow lifts the text.
T.TextField {
    id: control

    property color backgroundColor: "transparent"
    property color borderColor: "transparent"
    property real borderWidth: 0
    property real radius: 0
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
    hoverEnabled: true
    selectByMouse: true
    color: enabled ? Theme.MainTextColor : "transparent"
    selectionColor: Theme.AccentColor
    selectedTextColor: Theme.MainTextColor
    placeholderTextColor: Theme.MainTextColorFaded
    font.family: "Roboto"
    font.weight: Font.Medium
    font.pixelSize: 12

    HoverHandler {
        cursorShape: Qt.IBeamCursor
    }

    background: Rectangle {
        objectName: "border"
        color: !control.enabled || control.readOnly ? Theme.DisabledBackgroundColor : control.backgroundColor
        border.width: control.borderWidth
        border.color: control.error ? Theme.ErrorBrush
                    : control.StyleClass.active ? Theme.SecondaryAccentColor
                    : control.activeFocus && !control.readOnly ? Theme.AccentColor
                    : control.hovered && !control.readOnly && !control.noHoverBorder ? Theme.SecondaryBorderColor
                    : control.borderColor
        radius: control.radius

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
        opacity: 0.5
        verticalAlignment: control.verticalAlignment
        horizontalAlignment: control.horizontalAlignment
        elide: Text.ElideRight
        visible: control.enabled && control.length === 0 && control.preeditText.length === 0
    }
}
