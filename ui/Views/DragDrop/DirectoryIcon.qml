// The folder drawn in the drop preview while a folder is dragged: back panel, front panel with its
// tab and the picture on it, in the folder's fixed colours.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Shapes

Item {
    implicitWidth: 298
    implicitHeight: 298
    clip: true

    Shape {
        x: 128.01; y: 46.81; opacity: 0.9
        ShapePath { strokeWidth: -1; fillColor: "#FFDB7945"
            PathSvg { path: "M0 0L10.0825 20.3723L143.964 20.3723L143.964 217.413L165.615 217.413L165.615 0L0 0Z" } }
    }
    Rectangle { x: 279.06; y: 46.81; width: 14.57; height: 217.41; color: "#FFDB7945"; opacity: 0.7 }
    Shape {
        x: 4.37; y: 33.78; opacity: 0.94
        ShapePath { strokeWidth: 8.74; strokeColor: "#FF000000"; joinStyle: ShapePath.RoundJoin; fillColor: "#FFDB9330"
            PathSvg { path: "M0 230.45L267.605 230.45L267.605 33.4092L133.724 33.4092L117.188 0L0 0L0 230.45Z" } }
    }
    Shape {
        x: 41.28; y: 117.8; opacity: 0.85
        ShapePath { strokeWidth: -1; fillColor: "#FFDB7945"
            PathSvg { path: "M0 108.665L179.006 108.665L179.836 0L163.103 31.8476L146.793 18.4836L127.016 67.5762L116.033 57.0758L102.924 67.5762L87.2431 25.7177L69.8974 63.9205L57.0857 57.1538L40.776 77.5022L16.3103 73.4292L0 108.665" } }
    }
}
