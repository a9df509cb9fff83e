// The settings menu of the bottom bar: the about and settings windows and close along the top; six
// switches below (scrolling, stretch, looping, auto-fit, stay on top, sub-folders), which leave the
// menu open so that several can be switched in a row.
pragma ComponentBehavior: Bound
import QtQuick
import Mervane.Ui

MenuCard {
    id: card

    table: "SettingsMenu"
    cardWidth: 359
    cardHeight: 208
    arrowX: 325

    CardButton {
        entry: card.entry("About")
        header: true
        x: -1
        y: -1
        width: 180
        topLeftRadius: 8
        iconWidth: 19
        iconHeight: 19
        iconMargin.left: 15
        textMargin.left: 15
        textMargin.right: 6
        textMaxWidth: 150
    }
    CardButton {
        entry: card.entry("Settings")
        header: true
        x: 179
        y: -1
        width: 137
        iconMargin.left: 14
        iconMargin.right: 3
        textMargin.left: 10
        textMargin.right: 6
        textMaxWidth: 150
    }
    CardIconButton {
        entry: card.entry("Close")
        x: 315
        iconWidth: 10
        iconHeight: 10
        rightLine: false
    }

    CardToggle { entry: card.entry("IsScrolling"); x: 7; y: 53 }
    CardToggle { entry: card.entry("Stretch"); x: 182; y: 53 }
    CardToggle { entry: card.entry("IsLooping"); x: 7; y: 104 }
    CardToggle { entry: card.entry("AutoFitWindow"); x: 182; y: 104 }
    CardToggle { entry: card.entry("StayTopMost"); x: 7; y: 155 }
    CardToggle { entry: card.entry("SearchSubdirectory"); x: 182; y: 155 }
}
