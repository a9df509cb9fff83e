pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Shapes
import Mervane.Ui

// The background of the style's buttons: the colours ButtonLook gives for the button's state, its
// corners, and the soft shadow of the ButtonBorder frame class. `leftSpace` keeps free room on the
// left (the BorderStyle class's margin). Corners of different radii are drawn as a path.
Item {
    id: face

    required property ButtonLook look
    required property FrameLook frame
    required property real radius
    property real topLeftRadius: radius
    property real topRightRadius: radius
    property real bottomRightRadius: radius
    property real bottomLeftRadius: radius
    readonly property bool evenCorners: topLeftRadius === radius && topRightRadius === radius
                                        && bottomRightRadius === radius && bottomLeftRadius === radius

    Rectangle {
        // The ButtonBorder shadow: two units right and down, barely darker than what is behind it.
        visible: face.frame.shadow && face.evenCorners
        x: 2
        y: 2
        width: parent.width
        height: parent.height
        radius: face.radius
        color: Theme.MenuShadowButtonBorder.color
    }
    Rectangle {
        objectName: "face"
        visible: face.evenCorners
        anchors.fill: parent
        color: face.look.shownBackground
        border.color: face.look.shownBorder
        border.width: face.look.shownBorderWidth
        radius: face.radius
    }
    Shape {
        objectName: "cornerFace"
        visible: !face.evenCorners
        anchors.fill: parent
        // Smooth curves where the scene graph can sample them.
        layer.enabled: visible
        layer.samples: 4

        ShapePath {
            id: outline

            // The outline runs through the middle of the border.
            readonly property real inset: face.look.shownBorderWidth / 2
            readonly property real right: face.width - inset
            readonly property real bottom: face.height - inset
            readonly property real limit: Math.max(0, Math.min(face.width, face.height) / 2 - inset)
            readonly property real tl: Math.min(face.topLeftRadius, limit)
            readonly property real tr: Math.min(face.topRightRadius, limit)
            readonly property real br: Math.min(face.bottomRightRadius, limit)
            readonly property real bl: Math.min(face.bottomLeftRadius, limit)

            fillColor: face.look.shownBackground
            strokeColor: face.look.shownBorderWidth > 0 ? face.look.shownBorder : "transparent"
            strokeWidth: face.look.shownBorderWidth > 0 ? face.look.shownBorderWidth : -1
            startX: inset + tl
            startY: inset

            PathLine { x: outline.right - outline.tr; y: outline.inset }
            PathArc { x: outline.right; y: outline.inset + outline.tr; radiusX: outline.tr; radiusY: outline.tr }
            PathLine { x: outline.right; y: outline.bottom - outline.br }
            PathArc { x: outline.right - outline.br; y: outline.bottom; radiusX: outline.br; radiusY: outline.br }
            PathLine { x: outline.inset + outline.bl; y: outline.bottom }
            PathArc { x: outline.inset; y: outline.bottom - outline.bl; radiusX: outline.bl; radiusY: outline.bl }
            PathLine { x: outline.inset; y: outline.inset + outline.tl }
            PathArc { x: outline.inset + outline.tl; y: outline.inset; radiusX: outline.tl; radiusY: outline.tl }
        }
    }
}
