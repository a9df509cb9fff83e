// The file menu of the bottom bar: reload, print, delete, save, copy, duplicate and close along the
// top; open, open with, show in folder, save as, paste and a new window in two columns below. All
// thirteen always show; those that need a file or a picture are disabled without one.
pragma ComponentBehavior: Bound
import QtQuick
import Mervane.Ui

MenuCard {
    id: card

    table: "FileMenu"
    cardWidth: 315
    cardHeight: 208
    arrowX: 7

    CardIconButton { entry: card.entry("Reload"); x: -1 }
    CardIconButton { entry: card.entry("Print"); x: 44 }
    CardIconButton { entry: card.entry("DeleteFile"); x: 90 }
    CardIconButton { entry: card.entry("Save"); x: 134 }
    CardIconButton { entry: card.entry("CopyFile"); x: 180 }
    CardIconButton { entry: card.entry("DuplicateFile"); x: 224 }
    CardIconButton {
        entry: card.entry("Close")
        x: 270
        width: 47
        iconWidth: 10
        iconHeight: 10
        rightLine: false
    }

    CardButton {
        entry: card.entry("Open")
        x: 7
        y: 53
        iconWidth: 21.39
        iconMargin.left: 9
        iconMargin.right: 9
    }
    CardButton {
        entry: card.entry("OpenWith")
        x: 7
        y: 104
        iconMargin.left: 11
        iconMargin.right: 11
    }
    CardButton {
        entry: card.entry("ShowInFolder")
        x: 160
        y: 53
        iconWidth: 19
        iconHeight: 19
        iconMargin.left: 11
        iconMargin.right: 9
    }
    CardButton {
        entry: card.entry("SaveAs")
        x: 160
        y: 104
        textMaxWidth: 105
        iconWidth: 19
        iconHeight: 19
        iconMargin.left: 12
        iconMargin.right: 11
    }
    CardButton {
        entry: card.entry("Paste")
        x: 7
        y: 155
        iconWidth: 19
        iconHeight: 19
        iconMargin.left: 12
        iconMargin.right: 11
    }
    CardButton {
        entry: card.entry("NewWindow")
        x: 160
        y: 155
        iconWidth: 20
        iconHeight: 20
        iconMargin.left: 11
        iconMargin.right: 13
    }
}
