// A colour button of the appearance page: 35 × 35 with rounded corners, showing a colour or a preview
// brush. `current` puts the ring of its panel around it (white for accents, the accent colour for
// backgrounds); the pointer puts a white ring on any of them.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mervane.Ui

Button {
    id: control

    property color swatch: "transparent"
    property bool current: false
    property color currentRing: "#FFFFFFFF"
    // The border at rest (the background buttons have a thin one).
    property real restBorderWidth: 0
    property color restBorderColor: "transparent"
    // A preview that a colour cannot show, drawn inside the border: a pattern, or the theme's texture.
    property var pattern: undefined
    property bool texture: false

    width: 35
    height: 35
    padding: 2
    radius: 6
    backgroundColor: swatch
    borderWidth: hovered || current ? 2 : restBorderWidth
    borderColor: hovered ? "#FFFFFFFF" : current ? currentRing : restBorderColor
    contentItem: Item {
        BrushFill {
            id: patternFill

            anchors.fill: parent
            visible: control.pattern !== undefined && !control.texture
        }
        Binding {
            target: patternFill
            property: "brush"
            value: control.pattern
            when: control.pattern !== undefined
        }
        NoisyTextureFill {
            anchors.fill: parent
            visible: control.texture
        }
    }
}
