// The link drawn in the drop preview: a browser window in the accent colour with a chain on it.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Shapes
import Mervane.Ui

Item {
    implicitWidth: 512
    implicitHeight: 512
    clip: true

    Item {
        x: 50.21
        width: 411.58
        height: 512
        clip: true

        Shape {
            y: 73.85
            ShapePath { strokeWidth: -1; fillColor: "#FFD8EAFB"
                PathSvg { path: "M4.992 2.28882e-05L0 11.871L0 407.088C0 424.243 13.907 438.15 31.062 438.15L380.515 438.15C397.67 438.15 411.577 424.243 411.577 407.088L411.577 11.871L406.585 0L4.992 2.28882e-05Z" } }
        }
        Shape {
            y: 73.85; opacity: 0.4
            ShapePath { strokeWidth: -1; fillColor: Theme.AccentColor
                PathSvg { path: "M360.714 2.28882e-05L360.714 356.226C360.714 373.381 346.807 387.288 329.652 387.288L0 387.288L0 407.088C0 424.243 13.907 438.15 31.062 438.15L380.515 438.15C397.67 438.15 411.577 424.243 411.577 407.088L411.577 11.871L406.585 0L360.714 2.28882e-05Z" } }
        }
        Shape {
            ShapePath { strokeWidth: -1; fillColor: Theme.AccentColor
                PathSvg { path: "M380.514 0L31.062 0C13.907 0 0 13.907 0 31.062L0 85.722L411.576 85.722L411.576 31.062C411.576 13.907 397.669 0 380.514 0L380.514 0Z" } }
        }
        Repeater {
            model: 3
            delegate: Rectangle {
                required property int index
                x: 38.33 + 42.87 * index
                y: 28.93
                width: 27.87
                height: 27.87
                radius: 13.94
                color: "#FFB3D8FB"
            }
        }
        // Two chain links, rings on the diagonal.
        Rectangle {
            x: 93.63 + 116.5 - 70; y: 121.66 + 116.5 - 45
            width: 140; height: 90; radius: 45
            rotation: -45
            color: "transparent"
            border.color: "#FF7C8B96"
            border.width: 24
        }
        Rectangle {
            x: 58.92 + 116.5 - 70; y: 237.14 + 116.5 - 45
            width: 140; height: 90; radius: 45
            rotation: -45
            color: "transparent"
            border.color: "#FF9CABB8"
            border.width: 24
        }
    }
}
