// The theme's "NoisyTexture" behind a tool window's view: the grain image tiled in the dark theme,
// a plain colour in the light one; it follows theme changes.
pragma ComponentBehavior: Bound
import QtQuick
import Mervane.Ui

Rectangle {
    id: root

    readonly property var texture: Theme.NoisyTexture
    readonly property bool tiled: texture !== undefined && texture.source !== undefined

    color: tiled || texture === undefined ? "transparent" : texture

    Image {
        anchors.fill: parent
        visible: root.tiled
        source: root.tiled ? root.texture.source : ""
        fillMode: Image.Tile
        opacity: root.tiled && root.texture.opacity !== undefined ? root.texture.opacity : 1
    }
}
