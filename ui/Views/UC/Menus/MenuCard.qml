// One of the bottom bar's four menus: a card over the picture, just above its button, with a strip
// along its top (the header entries and the close entry) and the entries below it, and a triangle
// under the card that points down at the button. The card's entries come from its table; the card
// that uses this one places them (the cells below, given the entry of `menuModel` by name).
//
// It opens while the main-window view model's flag for it is set (also when it is made while the
// flag is set) and fades in and out in 0.3 s. A
// press outside it closes it (and clears the flag), but not a press on its own button: the button's
// click toggles the flag. Entries that open a window, a dialog or an editor close it; toggles leave
// it open. It stays inside its window.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Shapes
import Mervane.Ui

Popup {
    id: card

    required property MainViewModel vm
    required property string table
    required property Item button
    // The view model's flag for this menu.
    required property bool wanted
    // The size of the card's inside (its frame of 1 goes around it), and where the triangle starts
    // (the card is placed so that it points at the middle of the button).
    property real cardWidth: 315
    property real cardHeight: 208
    property real arrowX: 7
    readonly property CommandMenuModel menuModel: model
    default property alias cells: canvas.data
    // Clears the menu's open flag.
    signal closedByUser

    // The entry placed under `name` (read again when the table's entries are made anew).
    function entry(name: string): MenuEntryItem {
        return model.entries.length >= 0 ? model.entry(name) : null;
    }

    parent: button
    // Read as its button names it ("File").
    accessibleName: button.Accessible.name
    // The triangle's tip over the middle of the button, the triangle's foot on the button's top.
    x: button.width / 2 - (arrowX + 1 + 15)
    y: -implicitHeight + 1
    margins: 0
    padding: 0
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside | Popup.CloseOnPressOutsideParent
    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 300 }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 300 }
    }

    CommandMenuModel {
        id: model

        viewModel: card.vm
        table: card.table
    }
    Connections {
        target: model
        function onCloseRequested() {
            card.close();
        }
    }
    function followWanted() {
        if (wanted && !visible) {
            // The entries' state of this moment, and the file they act on.
            model.opened();
            card.open();
        } else if (!wanted && visible) {
            card.close();
        }
    }
    onWantedChanged: followWanted()
    // A card made when it is first asked for opens at once (its entries read their state once their
    // model has its view model and table).
    Component.onCompleted: followWanted()
    onClosed: {
        if (wanted)
            closedByUser();
    }

    contentItem: Item {
        implicitWidth: frame.width
        implicitHeight: frame.height + 29

        Rectangle {
            id: frame

            objectName: "MainBorder"
            width: card.cardWidth + 2
            height: card.cardHeight + 2
            radius: 8
            color: Theme.MenuCardBackgroundColor
            border.color: Theme.OuterBorderColor
            border.width: 1

            Item {
                id: canvas

                objectName: "Canvas"
                x: 1
                y: 1
                width: card.cardWidth
                height: card.cardHeight

                Rectangle {
                    objectName: "TopBorder"
                    width: parent.width
                    height: 47
                    radius: 7
                    color: Theme.MenuCardHeaderColor

                    // Only the top corners round.
                    Rectangle {
                        y: 8
                        width: parent.width
                        height: parent.height - 8
                        color: Theme.MenuCardHeaderColor
                    }
                    Rectangle {
                        y: parent.height - 1
                        width: parent.width
                        height: 1
                        color: Theme.OuterBorderColor
                    }
                }
            }
        }
        Shape {
            objectName: "DownArrow"
            // Over the middle of the button, also where the card has moved to stay in the window.
            x: Math.max(8, Math.min(card.cardWidth - 30, card.button.width / 2 - card.x - 15))
            y: frame.height - 1
            width: 30
            height: 30

            ShapePath {
                fillColor: Theme.MenuCardBackgroundColor
                strokeColor: Theme.MainBorderColor
                strokeWidth: 1
                startX: 0
                startY: 0
                PathLine { x: 15; y: 30 }
                PathLine { x: 30; y: 0 }
            }
        }
    }
}
