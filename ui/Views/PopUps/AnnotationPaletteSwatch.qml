// A swatch of the annotation editor's palettes: its colour in a solid grey frame, 2 inside its
// 40 × 30 cell, so that every colour (the white one on a light card too) shows its edge.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mervane.Ui

Item {
    id: cell

    required property string colour

    signal picked

    width: 40
    height: 30

    ColorSwatchButton {
        objectName: "PaletteSwatch"
        anchors.fill: parent
        anchors.margins: 2
        padding: 0
        radius: 3
        swatch: cell.colour
        restBorderWidth: 1
        restBorderColor: Theme.SwatchBorderColor
        ToolTip.text: cell.colour
        ToolTip.visible: hovered
        onClicked: cell.picked()
    }
}
