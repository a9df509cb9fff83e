// The picture drawn on the quick-editing pop-up's resize button: a framed landscape with a sun,
// in a 512 x 512 box scaled to the item's height, in the main text colour.
import QtQuick
import QtQuick.Shapes
import Mervane.Ui

Shape {
    id: icon

    width: height

    ShapePath {
        scale: Qt.size(icon.height / 512, icon.height / 512)
        strokeWidth: -1
        fillColor: Theme.MainTextColor
        fillRule: ShapePath.OddEvenFill

        // The frame, then the sun and the hills cut out of it.
        PathSvg {
            path: "M48,64 H464 A48,48 0 0 1 512,112 V400 A48,48 0 0 1 464,448 H48 A48,48 0 0 1 0,400 V112 "
                  + "A48,48 0 0 1 48,64 Z "
                  + "M168,176 A56,56 0 1 0 56,176 A56,56 0 1 0 168,176 Z "
                  + "M64,384 L144,261 L214,338 L352,181 L448,384 Z"
        }
    }
}
