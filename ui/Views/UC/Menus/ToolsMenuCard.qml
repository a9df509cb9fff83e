// The tools menu of the bottom bar: batch resize, effects and close along the top; the
// image-information window, optimise, the colour picker (which the program does not have: always
// disabled), the background, the key bindings, the interface, and the annotation editor and the
// image stitcher below.
pragma ComponentBehavior: Bound
import QtQuick
import Mervane.Ui

MenuCard {
    id: card

    table: "ToolsMenu"
    cardWidth: 359
    cardHeight: 259
    arrowX: 290

    component Cell: CardButton {
        width: 169
        iconMargin.left: 9
        iconMargin.right: 12
    }

    CardButton {
        entry: card.entry("BatchResize")
        header: true
        x: -1
        y: -1
        width: 180
        topLeftRadius: 8
        iconWidth: 22
        iconHeight: 22
        iconMargin.left: 17
        textMargin.left: 10
        textMargin.right: 7
        textMaxWidth: 130
    }
    CardButton {
        entry: card.entry("Effects")
        header: true
        x: 179
        y: -1
        width: 136
        iconWidth: 20
        iconHeight: 20
        iconMargin.left: 11
        textMargin.left: 10
        textMargin.right: 6
    }
    CardIconButton {
        entry: card.entry("Close")
        x: 315
        iconWidth: 10
        iconHeight: 10
        rightLine: false
    }

    Cell {
        entry: card.entry("ImageInfo")
        x: 7
        y: 53
        iconMargin.right: 2
        textMargin.left: 10
        textMargin.right: 6
        textMaxWidth: 132
    }
    Cell {
        entry: card.entry("OptimizeImage")
        x: 182
        y: 53
        iconWidth: 20
        iconHeight: 20
        iconMargin.right: 10
    }
    Cell {
        entry: card.entry("ColorPickerTool")
        x: 7
        y: 104
    }
    Cell {
        entry: card.entry("ChangeBackground")
        x: 182
        y: 104
        iconMargin.left: 10
        iconMargin.right: 10
    }
    Cell {
        entry: card.entry("ApplicationShortcuts")
        x: 7
        y: 155
        iconWidth: 18
        iconHeight: 18
    }
    Cell {
        entry: card.entry("IsShowingUI")
        x: 182
        y: 155
        iconWidth: 20
        iconHeight: 20
        iconMargin.left: 11
    }
    Cell {
        entry: card.entry("AnnotationEditor")
        x: 7
        y: 206
        iconWidth: 18
        iconHeight: 18
    }
    Cell {
        entry: card.entry("ImageStitch")
        x: 182
        y: 206
        iconWidth: 18
        iconHeight: 18
    }
}
