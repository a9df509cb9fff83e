// One thumbnail tile: the list item (its frame shows the pointer and the selection), the picture box
// with its two-pixel frame (framed in the accent while the tile's menu is open) and the picture. A
// file that gives no picture shows its name instead. A left press opens the file; a right press asks
// the gallery for the tile's menu.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mervane.Ui

GalleryItem {
    id: tile

    ItemDelegate {
        id: container

        x: tile.ItemMargin.left
        y: tile.ItemMargin.top
        width: tile.width - tile.ItemMargin.left - tile.ItemMargin.right
        height: tile.height - tile.ItemMargin.top - tile.ItemMargin.bottom
        // The list item's one-pixel frame.
        padding: 1
        focusPolicy: Qt.NoFocus
        hoverEnabled: true
        highlighted: tile.IsSelected
        onHoveredChanged: tile.setHovered(hovered)

        // Only a left press opens the file (the delegate itself reacts to any button).
        TapHandler {
            acceptedButtons: Qt.LeftButton
            onPressedChanged: if (pressed) tile.press()
        }

        contentItem: Item {
            ThumbImage {
                anchors.fill: parent
                anchors.margins: 2
                image: tile.Thumbnail
                stretch: tile.Stretch
            }
            Text {
                anchors.fill: parent
                anchors.margins: 4
                visible: tile.State === GalleryTileModel.Failed
                text: tile.FileName
                textFormat: Text.PlainText
                color: Theme.MainTextColor
                font.pixelSize: 11
                wrapMode: Text.WrapAnywhere
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            Rectangle {
                anchors.fill: parent
                color: "transparent"
                border.width: 2
                border.color: tile.IsMenuOpen ? Theme.SecondaryAccentColor : "transparent"
            }
        }

        TapHandler {
            acceptedButtons: Qt.RightButton
            onTapped: eventPoint => tile.requestMenu(eventPoint.position.x + container.x,
                                                     eventPoint.position.y + container.y)
        }
    }
}
