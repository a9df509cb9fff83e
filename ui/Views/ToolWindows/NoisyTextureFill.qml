// The theme's "NoisyTexture" behind a tool window's view: the grain image tiled in the dark theme,
// a plain colour in the light one; it follows theme changes.
pragma ComponentBehavior: Bound
import QtQuick
import Mervane.Ui

Rectangle {
    id: root

    readonly property themeTexture texture: Theme.NoisyTexture

    color: texture.tiled ? "transparent" : texture.color

    Image {
        anchors.fill: parent
        visible: root.texture.tiled
        source: root.texture.tiled ? root.texture.source : ""
        fillMode: Image.Tile
        opacity: root.texture.opacity
    }
}
