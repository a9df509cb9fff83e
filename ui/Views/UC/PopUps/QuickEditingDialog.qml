// The quick-editing pop-up: under the heading "tool windows" two framed pairs (resize and batch
// resize, image information and effects), under a second heading the editors and view switches as
// framed buttons two to a row. A button closes the pop-up and starts its tool (the editors and the
// slideshow once the pop-up has gone); a press outside the frame or Escape closes it and starts
// nothing.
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
        table: "QuickEditing"
    }
    Component.onCompleted: entries.opened()

    Connections {
        target: entries
        function onCloseRequested() {
            popUp.animatedClosing(true);
        }
    }
    // Entries that wait for the closing animation run now.
    onClosed: entries.closingFinished()

    Column {
        width: 370

        Label {
            objectName: "ToolWindowsHeading"
            anchors.horizontalCenter: parent.horizontalCenter
            bottomPadding: 20
            StyleClass.text: StyleClass.Bold
            text: popUp.vm.Translation.ToolWindows
        }
        QuickButtonPair {
            QuickButton {
                id: resizeButton

                entry: popUp.entry("ResizeImage")
                paired: true
                leftHalf: true
                width: 185
                height: 35
                leftPadding: 15
                rightPadding: 15
                textMargin.right: 5
                textMaxWidth: 170
                // A smaller picture over a larger one.
                contentItem: Row {
                    Item {
                        width: 45
                        height: 35

                        PictureIcon {
                            x: 5
                            y: 8
                            height: 19
                        }
                        PictureIcon {
                            x: 20
                            y: 12.5
                            height: 14
                            opacity: 0.8
                        }
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(implicitWidth, 170)
                        rightPadding: 5
                        text: resizeButton.text
                        font: resizeButton.font
                        color: resizeButton.hovered ? Theme.SecondaryTextColor : Theme.MainTextColor
                        elide: Text.ElideRight
                    }
                }
            }
            QuickButton {
                entry: popUp.entry("BatchResize")
                paired: true
                width: 185
                height: 35
                leftPadding: 15
                rightPadding: 15
                iconWidth: 22
                iconHeight: 22
                iconMargin.left: 5
                iconMargin.right: 10
                textMargin.right: 8
                textMaxWidth: 170
            }
        }
        Item {
            width: 1
            height: 5
        }
        QuickButtonPair {
            QuickButton {
                entry: popUp.entry("ImageInfo")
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
                entry: popUp.entry("Effects")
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
        Label {
            objectName: "AdditionalFunctionsHeading"
            anchors.horizontalCenter: parent.horizontalCenter
            topPadding: 15
            bottomPadding: 20
            StyleClass.text: StyleClass.Bold
            text: popUp.vm.Translation.AdditionalFunctions
        }
        // Framed buttons of 175 x 42, two to a row, 10 apart and 8 between the rows.
        Grid {
            columns: 2
            leftPadding: 6
            columnSpacing: 10
            rowSpacing: 8

            QuickButton { entry: popUp.entry("Annotation"); width: 175; height: 42; textMaxWidth: 145 }
            QuickButton { entry: popUp.entry("Mosaic"); width: 175; height: 42; textMaxWidth: 145 }
            QuickButton { entry: popUp.entry("Stitch"); width: 175; height: 42; textMaxWidth: 145 }
            QuickButton {
                entry: popUp.entry("Crop")
                width: 175
                height: 42
                iconWidth: 15
                iconHeight: 15
                iconMargin.left: 15
                iconMargin.right: 10
                textMaxWidth: 145
            }
            QuickButton {
                entry: popUp.entry("Slideshow")
                width: 175
                height: 42
                iconWidth: 15
                iconHeight: 15
                iconMargin.left: 15
                iconMargin.right: 10
                textMaxWidth: 145
            }
            QuickButton {
                entry: popUp.entry("IsShowingBottomGallery")
                width: 175
                height: 42
                iconWidth: 15
                iconHeight: 15
                iconMargin.left: 15
                iconMargin.right: 10
                textMaxWidth: 145
            }
            CardToggle { entry: popUp.entry("SideBySide"); width: 175; height: 42 }
        }
    }
}
