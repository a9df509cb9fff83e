// The quick-settings pop-up: the settings and About windows as one framed pair, and below it six
// switches (scrolling, stretching, looping, auto-fit, staying on top, sub-folders), each showing
// whether its setting is on. The pair closes the pop-up and opens its window; the switches leave it
// open, so that several settings can be changed in one visit.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mervane.Ui

AnimatedPopUp {
    id: popUp

    required property MainViewModel vm
    readonly property CommandMenuModel menuModel: entries

    // The entry of the table placed under `name`.
    function entry(name: string): MenuEntryItem {
        return entries.entries.length >= 0 ? entries.entry(name) : null;
    }

    clickingOutsideCloses: true
    padding: 20

    CommandMenuModel {
        id: entries

        viewModel: popUp.vm
        table: "QuickSettings"
    }
    Component.onCompleted: entries.opened()

    Connections {
        target: entries
        function onCloseRequested() {
            popUp.animatedClosing(true);
        }
    }
    onClosed: entries.closingFinished()

    Column {
        width: 372
        spacing: 15

        QuickButtonPair {
            QuickButton {
                entry: popUp.entry("Settings")
                paired: true
                leftHalf: true
                width: 185
                padding: 10
                leftPadding: 15
                rightPadding: 15
                iconWidth: 18
                iconHeight: 18
                iconMargin.left: 5
                iconMargin.right: 10
                textMargin.right: 5
                textMaxWidth: 170
            }
            QuickButton {
                entry: popUp.entry("About")
                paired: true
                width: 185
                padding: 10
                leftPadding: 15
                rightPadding: 15
                iconWidth: 18
                iconHeight: 18
                iconMargin.left: 5
                iconMargin.right: 10
                textMargin.right: 8
                textMaxWidth: 170
            }
        }
        // Switches of 175 x 42, two to a row, 10 apart and 8 between the rows.
        Grid {
            columns: 2
            leftPadding: 6
            columnSpacing: 10
            rowSpacing: 8

            Repeater {
                model: ["IsScrolling", "Stretch", "IsLooping", "AutoFitWindow", "StayTopMost", "SearchSubdirectory"]

                delegate: CardToggle {
                    required property string modelData

                    entry: popUp.entry(modelData)
                    width: 175
                    height: 42
                }
            }
        }
    }
}
