pragma ComponentBehavior: Bound
import QtQuick
import Mervane.Ui

// TextIconButton: the labelled twin of IconButton, an icon and a line of text side by side.
// Beyond IconButtonBase's properties:
//   text              the label
//   textMaxWidth      widest the label may be (unbounded by default); longer text wraps
//   iconMargin, textMargin   margins (left, top, right, bottom) of the icon and of the label
//   font              the label's font (Roboto Medium 12 unless set)
// Colours: before the pointer first enters, the label shows the button's foreground (a drawn icon the
// palette's icon colour); under the pointer icon and label take the secondary text colour; after
// leaving the label takes the main text colour and the icon the button's foreground. Without a
// usable icon only the label shows.
IconButtonBase {
    id: control

    property real textMaxWidth: Infinity
    property thickness iconMargin
    property thickness textMargin
    // True once the pointer has entered since the content was last built.
    property bool everHovered: false

    font.family: "Roboto"
    font.weight: Font.Medium
    font.pixelSize: 12

    onHoveredChanged: if (hovered) everHovered = true
    // A new icon or width limit builds the content anew, as it was before any hover.
    onIconImageChanged: everHovered = false
    onIconDataChanged: everHovered = false
    onTextMaxWidthChanged: everHovered = false

    contentItem: Row {
        Item {
            visible: control.iconChoice.present
            anchors.verticalCenter: parent.verticalCenter
            implicitWidth: control.iconWidth + control.iconMargin.left + control.iconMargin.right
            implicitHeight: control.iconHeight + control.iconMargin.top + control.iconMargin.bottom
            width: implicitWidth
            height: implicitHeight

            VectorIcon {
                objectName: "icon"
                x: control.iconMargin.left
                y: control.iconMargin.top
                width: control.iconWidth
                height: control.iconHeight
                icon: control.iconChoice.key
                color: {
                    if (control.hovered)
                        return Theme.SecondaryTextColor
                    if (control.everHovered)
                        return control.foreground
                    return control.iconChoice.drawn ? Theme.IconColor : control.look.shownForeground
                }
                // White parts stay white under the pointer, with glass and on the dark palette; on the
                // light palette's pale bars they take the text colour.
                secondaryColor: control.hovered ? Theme.SecondaryTextColor : Theme.IconSecondaryColor
            }
        }
        Item {
            anchors.verticalCenter: parent.verticalCenter
            implicitWidth: label.width + control.textMargin.left + control.textMargin.right
            implicitHeight: label.height + control.textMargin.top + control.textMargin.bottom
            width: implicitWidth
            height: implicitHeight

            Text {
                id: label
                x: control.textMargin.left
                y: control.textMargin.top
                width: Math.min(implicitWidth, control.textMaxWidth)
                text: control.text
                textFormat: Text.PlainText
                font: control.font
                color: control.hovered ? Theme.SecondaryTextColor
                                       : control.everHovered ? Theme.MainTextColor : control.foreground
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.Wrap
                elide: Text.ElideRight
                lineHeight: 18
                lineHeightMode: Text.FixedHeight
            }
        }
    }
}
