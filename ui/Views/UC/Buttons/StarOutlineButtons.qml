// The five-star rating of the current file in the image-information window. It shows the file's EXIF
// rating as filled stars (outlined after it); pointing at star k previews k stars, leaving shows the
// rating again; a click on star k writes rating k into the file, and the stars follow once the write
// succeeded. Without the window's EXIF view model it shows no stars and a click writes nothing.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mervane.Ui

Row {
    id: root

    required property MainViewModel vm
    // The file a click rates.
    required property string fullPath
    readonly property ExifViewModel exif: vm.Exif
    // The star under the pointer (0 for none).
    property int pointedStar: 0
    readonly property int shownStars: Math.min(5, pointedStar > 0 ? pointedStar
                                                                   : (exif !== null ? exif.ExifRating : 0))
    readonly property list<string> tips: [vm.Translation._1Star, vm.Translation._2Star, vm.Translation._3Star,
        vm.Translation._4Star, vm.Translation._5Star]

    Repeater {
        model: 5

        delegate: Item {
            id: cell

            required property int index
            readonly property int star: index + 1
            readonly property Command command: root.exif === null ? null
                : [root.exif.SetExifRating1Command, root.exif.SetExifRating2Command,
                   root.exif.SetExifRating3Command, root.exif.SetExifRating4Command,
                   root.exif.SetExifRating5Command][index]

            width: 30
            height: parent ? parent.height : 26

            IconButton {
                objectName: "Star" + cell.star
                x: cell.index === 0 ? 5 : 3
                y: 3
                width: 24
                height: 24
                iconImage: cell.star <= root.shownStars ? "StarFilledDrawingImage" : "StarOutlineDrawingImage"
                iconWidth: 20
                iconHeight: 20
                isRepeatEnabled: false
                backgroundColor: "transparent"
                borderWidth: 0
                ToolTip.visible: hovered
                ToolTip.text: root.tips[cell.index] ?? ""
                onHoveredChanged: {
                    if (hovered)
                        root.pointedStar = cell.star;
                    else if (root.pointedStar === cell.star)
                        root.pointedStar = 0;
                }
                onClicked: if (cell.command !== null && root.fullPath.length > 0)
                    cell.command.execute(root.fullPath)
            }
        }
    }
}
