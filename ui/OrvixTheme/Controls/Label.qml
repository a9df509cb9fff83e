pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Mervane.Ui

// Every Label, in the main text colour. Its text classes (StyleClass.text) combine:
//   Txt        the ordinary text of the views: the medium face at 12, centred vertically, wrapping,
//              cut with an ellipsis, lines 18 apart, half opacity while disabled
//   Bold       headings: the bold face at 14 (over Txt's face and size)
//   TxtShadow  a dark shadow 5 to the right lifts the text off what is behind it
// StyleClass.hover: Hover turns the text to the accent colour under the pointer.
T.Label {
    id: control

    readonly property int textClasses: control.StyleClass.text
    readonly property bool txt: (textClasses & StyleClass.Txt) !== 0
    readonly property bool bold: (textClasses & StyleClass.Bold) !== 0
    readonly property bool shadowed: (textClasses & StyleClass.TxtShadow) !== 0

    color: hover.hovered && control.StyleClass.hover === StyleClass.Hover ? Theme.AccentColor : Theme.MainTextColor
    font: bold ? Qt.font({ family: "Roboto", weight: Font.Bold, pixelSize: 14 })
        : txt ? Qt.font({ family: "Roboto", weight: Font.Medium, pixelSize: 12 }) : Qt.application.font
    verticalAlignment: txt ? Text.AlignVCenter : Text.AlignTop
    elide: txt ? Text.ElideRight : Text.ElideNone
    wrapMode: txt ? Text.Wrap : Text.NoWrap
    lineHeightMode: txt ? Text.FixedHeight : Text.ProportionalHeight
    lineHeight: txt ? 18 : 1
    opacity: txt && !enabled ? Theme.ThemeDisabledOpacity : 1

    HoverHandler {
        id: hover
        enabled: control.StyleClass.hover === StyleClass.Hover
    }

    background: Text {
        objectName: "shadow"
        visible: control.shadowed
        x: Theme.TextShadow.offsetX
        y: Theme.TextShadow.offsetY
        width: control.width
        height: control.height
        text: control.text
        font: control.font
        color: Theme.TextShadow.color
        textFormat: control.textFormat
        horizontalAlignment: control.horizontalAlignment
        verticalAlignment: control.verticalAlignment
        elide: control.elide
        wrapMode: control.wrapMode
        lineHeightMode: control.lineHeightMode
        lineHeight: control.lineHeight
        padding: control.padding
        leftPadding: control.leftPadding
        rightPadding: control.rightPadding
        topPadding: control.topPadding
        bottomPadding: control.bottomPadding
    }
}
