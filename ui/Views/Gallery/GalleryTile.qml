// One thumbnail tile: the list item (its frame shows the pointer and the selection), the picture box
// with its two-pixel frame (framed in the accent while the tile's menu is open) and the picture. A
// file that gives no picture shows its name instead. A left press opens the file; a right press asks
// the gallery for the tile's menu. The list item's look comes from the style's background and is
// drawn by the tile's face in one image with the picture (the gallery redraws every tile while it
// scrolls).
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

        // The style's list-item look, drawn by the face instead of by itself.
        readonly property Rectangle look: background as Rectangle

        Binding {
            target: container.background
            property: "visible"
            value: false
        }

        GalleryTileFace {
            anchors.fill: parent
            z: -1
            image: tile.Thumbnail
            stretch: tile.Stretch
            fillColor: container.look ? container.look.color : "transparent"
            borderColor: container.look ? container.look.border.color : "transparent"
            borderWidth: container.look ? container.look.border.width : 0
            pictureInset: container.padding + 2
        }

        contentItem: Item {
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
                visible: tile.IsMenuOpen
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
