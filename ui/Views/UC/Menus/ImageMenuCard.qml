// The image menu of the bottom bar: the image-information window, the file search and close along
// the top; resize, crop, the slideshow (its second half chooses the interval), side by side and the
// bottom gallery below.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mervane.Ui

MenuCard {
    id: card

    table: "ImageMenu"
    cardWidth: 315
    cardHeight: 208
    arrowX: 37

    CardButton {
        entry: card.entry("ImageInfo")
        header: true
        rightLine: false
        y: 0
        width: 225
        topLeftRadius: 8
        textMaxWidth: 200
        iconMargin.left: 15
        iconMargin.right: 2
        textMargin.left: 10
        textMargin.right: 6
    }
    CardIconButton {
        entry: card.entry("Search")
        x: 225
        height: 47
        iconWidth: 16
        iconHeight: 16

        SideBorders {
            leftLine: true
        }
    }
    CardIconButton {
        entry: card.entry("Close")
        x: 270
        height: 47
        iconWidth: 10
        iconHeight: 10
        rightLine: false
    }

    CardButton {
        entry: card.entry("Resize")
        x: 7
        y: 53
        iconWidth: 19
        iconHeight: 19
        iconMargin.left: 9
        iconMargin.right: 7
    }
    CardButton {
        entry: card.entry("Crop")
        x: 160
        y: 53
        iconMargin.left: 9
        iconMargin.right: 9
    }
    SplitButton {
        id: slideshow

        readonly property MenuEntryItem entry: card.entry("Slideshow")
        readonly property MenuEntryItem intervals: card.entry("SlideshowIntervals")

        objectName: "SlideShowButton"
        x: 7
        y: 104
        width: 147
        height: 46
        up: true
        contentPadding: 5
        iconKey: entry ? entry.icon : ""
        text: entry ? entry.text : ""
        menuName: card.vm.Translation.AdjustTimingForSlideshow
        backgroundColor: Theme.MenuButtonColor
        borderColor: Theme.OuterBorderColor
        borderWidth: 1
        radius: 4
        foreground: Theme.MainTextColor
        font.family: "Roboto"
        font.weight: Font.Medium
        font.pixelSize: 12
        StyleClass.hover: Theme.MenuCardButtonHoverClass
        enabled: entry !== null && entry.enabled
        visible: entry !== null && entry.shown
        ToolTip.visible: hovered && entry !== null && entry.toolTip.length > 0
        ToolTip.text: entry ? entry.toolTip : ""
        onClicked: if (entry) entry.trigger()
        menu: CommandMenu {
            objectName: "SlideshowIntervals"
            menuModel: slideshow.intervals ? slideshow.intervals.submenu : null
            // Made at once, so that it opens above the button from its real height.
            Component.onCompleted: ensureBuilt()
        }
    }
    CardToggle {
        entry: card.entry("SideBySide")
        x: 160
        y: 104
        width: 147
    }
    CardButton {
        entry: card.entry("IsShowingBottomGallery")
        x: 7
        y: 155
        width: 300
        iconWidth: 20
        iconHeight: 20
        iconMargin.left: 9
        iconMargin.right: 9
        textMargin.right: 6
        textMaxWidth: 175
    }
}
