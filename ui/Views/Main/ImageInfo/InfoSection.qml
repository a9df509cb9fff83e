pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mervane.Ui

// InfoSection: a metadata section of the image-information view: a header line (a rule, the
// section's icon, a rule) over its rows, which wrap to the view's width. Disabled, but shown, while
// the file's format carries no EXIF data. Its icon: a drawn icon (iconImage) or a geometry (iconData).
Column {
    id: section

    required property ImageInfoWindowViewModel info
    property string iconImage
    property string iconData
    default property alias rows: flow.data
    // The width the rows wrap in, and the space between two rows of a line.
    readonly property real rowsWidth: flow.width
    readonly property real rowSpacing: flow.spacing

    width: parent ? parent.width : 0
    spacing: 0

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        height: 60
        spacing: 7

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, section.info ? section.info.HalfLineWidth : 0)
            height: 1
            color: Theme.MainBorderColor
        }
        PathIcon {
            anchors.verticalCenter: parent.verticalCenter
            width: 20
            height: 20
            iconImage: section.iconImage
            iconData: section.iconData
        }
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, section.info ? section.info.HalfLineWidth : 0)
            height: 1
            color: Theme.MainBorderColor
        }
    }

    Flow {
        id: flow
        width: section.width - 5
        x: 5
        spacing: 0
        topPadding: 10
    }
}
