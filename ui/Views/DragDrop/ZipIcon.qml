// The archive drawn in the drop preview: a page with a folded corner, a zipper and a "ZIP" label
// band in the accent colour.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Shapes
import Mervane.Ui

Item {
    implicitWidth: 265
    implicitHeight: 265
    clip: true

    Item {
        x: 30.76
        width: 203.48
        height: 265
        clip: true

        Shape {
            ShapePath { strokeWidth: -1; fillColor: "#FFE9E9E0"
                PathSvg { path: "M144.259 0L6.92312 0C3.09955 0 0 3.09955 0 9.11411L0 260.268C0 261.9 3.09955 265 6.92313 265L196.559 265C200.383 265 203.482 261.9 203.482 260.268L203.482 61.4138C203.482 58.1202 203.042 57.0602 202.266 56.2794L147.203 1.21616C146.422 0.440089 145.362 0 144.259 0L144.259 0Z" } }
        }
        Shape {
            x: 146.7; y: 0.71
            ShapePath { strokeWidth: -1; fillColor: "#FFD9D7CA"; PathSvg { path: "M0 0L0 56.0712L56.0711 56.0712L0 0Z" } }
        }
        Shape {
            y: 184.55
            ShapePath { strokeWidth: -1; fillColor: Theme.AccentColor
                PathSvg { path: "M196.559 80.4464L6.92312 80.4464C3.09955 80.4464 0 77.3469 0 73.5233L0 0L203.482 0L203.482 73.5233C203.482 77.3469 200.383 80.4464 196.559 80.4464L196.559 80.4464Z" } }
        }
        Shape {
            x: 57.1; y: 203.12
            ShapePath { strokeWidth: -1; fillColor: "#FFFFFFFF"
                PathSvg { path: "M31.7006 0L31.7006 6.27482L8.99107 40.3699L7.69919 41.4063L31.7006 41.4063L31.7006 47.6811L0 47.6811L0 41.4063L22.7096 7.31117L24.0677 6.27482L0 6.27482L0 0L31.7006 0L31.7006 0Z" } }
        }
        Rectangle { x: 99.86; y: 203.12; width: 7.89; height: 47.68; color: "#FFFFFFFF" }
        Text {
            x: 119.59; y: 203.12
            height: 47.68
            verticalAlignment: Text.AlignVCenter
            text: "P"
            color: "#FFFFFFFF"
            font.family: "Roboto"
            font.weight: Font.Black
            font.pixelSize: 56
        }
        // The zipper: a strip with teeth on both sides, and its pull.
        Repeater {
            model: 4
            delegate: Item {
                required property int index
                Rectangle { x: 75.71 + 9.46; y: 28.39 + 9.46 + 18.93 * parent.index; width: 9.46; height: 9.46; color: "#FFC8BDB8" }
                Rectangle { x: 75.71 + 28.39; y: 28.39 + 9.46 + 18.93 * parent.index; width: 9.46; height: 9.46; color: "#FFC8BDB8" }
            }
        }
        Rectangle { x: 75.71 + 18.93; y: 28.39; width: 9.46; height: 85.18; color: "#FFC8BDB8" }
        Rectangle { x: 75.71; y: 28.39 + 85.18; width: 47.32; height: 47.32; radius: 23.66; color: "#FFC8BDB8" }
        Rectangle { x: 75.71 + 9.46; y: 28.39 + 94.64; width: 28.39; height: 28.39; radius: 14.2; color: "#FFE9E9E0" }
    }
}
