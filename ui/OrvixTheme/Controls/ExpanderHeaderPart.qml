// Without bound component scopes: Qt 6.4's Loader cannot make a component of a bound document, and
// the header's text comes from one.
import QtQuick
import QtQuick.Templates as T
import Mervane.Ui

// The header of Expander: a toggle showing the header text with a 12 x 12 chevron in a 20 x 20 box
// at its right end (drawn over the text), turned by `glyphAngle`; the alternative hover background
// under the pointer.
T.Button {
    id: header

    required property real glyphAngle
    property Component textDelegate

    checkable: true
    hoverEnabled: true
    // Tab reaches it in a tool window (an ApplicationWindow), not in the main window.
    focusPolicy: header.T.ApplicationWindow.window ? Qt.TabFocus : Qt.NoFocus
    // Assistive tools read the text it shows, else its tooltip.
    Accessible.name: text.length > 0 ? text : T.ToolTip.text
    implicitWidth: Math.max(implicitContentWidth + leftPadding + rightPadding, 20)
    implicitHeight: Math.max(implicitContentHeight + topPadding + bottomPadding, 20)
    padding: 0

    FocusFramePart {
        control: header
    }
    contentItem: Item {
        implicitWidth: label.implicitWidth
        implicitHeight: label.implicitHeight

        Loader {
            id: label
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            // Not `??`: with a component on the left, Qt 6.4 gave the Loader nothing when it was null.
            sourceComponent: header.textDelegate ? header.textDelegate : plainText
        }
        Item {
            objectName: "glyphBox"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: 20
            height: 20

            VectorIcon {
                objectName: "glyph"
                kind: VectorIcon.DrawnIcon
                anchors.centerIn: parent
                width: 12
                height: 12
                icon: "ChevronDownImage"
                rotation: header.glyphAngle
                // White on the dark palette; the text colour on the light palette's pale headers.
                secondaryColor: Theme.IconSecondaryColor
            }
        }
        Component {
            id: plainText
            Text {
                text: header.text
                font: header.font
                color: Theme.MainTextColor
                textFormat: Text.PlainText
            }
        }
    }
    background: Rectangle {
        objectName: "headerBackground"
        color: header.hovered ? Theme.AltBackgroundHoverColor : "transparent"
    }
}
