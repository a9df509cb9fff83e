// The question before a picture is written over its own file (crop, the resize view): a fly-out
// above its button with the warning and the confirm button, on a panel of its own, so that it reads
// the same over any picture. It takes the keys while open: Escape (pressed and released) closes it
// and nothing else, a press outside closes it too; only the confirm button overwrites.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mervane.Ui

Popup {
    id: flyout

    property string warning
    property string confirmText
    property string confirmName: "ConfirmOverwriteButton"
    signal confirmed

    x: parent ? (parent.width - width) / 2 : 0
    y: -height - 8
    // Inside the window that holds it, above its button where there is room.
    margins: 0
    padding: 0
    focus: true
    closePolicy: Popup.CloseOnPressOutside

    contentItem: Rectangle {
        objectName: "OverwriteConfirmationPanel"
        // The panel of a menu: opaque, since it lies over the picture.
        readonly property color fill: Theme.ContextMenuBackgroundColor

        implicitWidth: column.implicitWidth + 24
        implicitHeight: column.implicitHeight + 24
        color: Qt.rgba(fill.r, fill.g, fill.b, 1)
        border.color: Theme.MainBorderColor
        border.width: 1
        radius: 8
        focus: true
        Keys.onPressed: event => {
            if (event.key === Qt.Key_Escape)
                event.accepted = true;
        }
        // Closed on the release, so that the release does not reach the window's own Escape.
        Keys.onReleased: event => {
            if (event.key === Qt.Key_Escape) {
                event.accepted = true;
                flyout.close();
            }
        }

        Column {
            id: column

            x: 12
            y: 12
            spacing: 12

            Text {
                objectName: "OverwriteWarning"
                width: Math.min(implicitWidth, 296)
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                color: Theme.ContextMenuTextColor
                font.family: "Roboto"
                font.pixelSize: 12
                text: flyout.warning
            }
            Button {
                id: confirm

                objectName: flyout.confirmName
                anchors.right: parent.right
                StyleClass.frame: StyleClass.BorderStyle
                StyleClass.hover: StyleClass.ErrorHover
                foreground: Theme.ContextMenuTextColor
                text: flyout.confirmText
                // 12 on both sides of the text inside the frame, which starts after the frame's
                // left margin (its inset).
                leftPadding: leftInset + 12
                rightPadding: 12
                topPadding: 6
                bottomPadding: 6
                // The whole text: the frame's narrow default width would cut it.
                width: implicitContentWidth + leftPadding + rightPadding
                height: implicitContentHeight + topPadding + bottomPadding
                onClicked: {
                    flyout.close();
                    flyout.confirmed();
                }
            }
        }
    }
}
