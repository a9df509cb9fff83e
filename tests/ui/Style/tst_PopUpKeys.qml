// The keys while a drop-down list, a flyout or a menu is open: Escape closes only that, never the view
// behind it (which closes itself on Escape); as it closes, the keys go back to the item that had them,
// unless the user put them elsewhere - at once, while a pop-up that fades out is still on screen (a
// fade of a minute here), so the first key after the closing reaches the view.
import QtQuick
import QtQuick.Controls
import QtTest
import Mervane.Ui

Item {
    id: root
    width: 500
    height: 400

    // A view that closes on Escape, as the editors and tool windows do.
    FocusScope {
        id: view

        property int escapes: 0

        anchors.fill: parent
        focus: true
        Keys.onPressed: event => {
            if (event.key === Qt.Key_Escape) {
                escapes++;
                event.accepted = true;
            }
        }

        Item {
            id: canvas
            width: 100
            height: 100
            focus: true
        }
        ComboBox {
            id: combo
            x: 120
            y: 10
            width: 150
            model: ["One", "Two", "Three"]
        }
        TextField {
            id: field
            x: 120
            y: 300
            width: 150
        }
        Popup {
            id: flyout
            x: 300
            y: 10
            width: 100
            height: 100
            contentItem: Rectangle {
                color: "red"
            }
        }
        Menu {
            id: menu
            MenuItem {
                text: "A"
            }
        }
        Popup {
            id: fadingFlyout
            x: 300
            y: 200
            width: 100
            height: 100
            contentItem: Rectangle {
                color: "green"
            }
            exit: Transition {
                NumberAnimation { property: "opacity"; to: 0; duration: 60000 }
            }
        }
        Menu {
            id: fadingMenu
            MenuItem {
                text: "B"
            }
            exit: Transition {
                NumberAnimation { property: "opacity"; to: 0; duration: 60000 }
            }
        }
    }

    TestCase {
        name: "PopUpKeys"
        when: windowShown

        function init() {
            canvas.forceActiveFocus();
            view.escapes = 0;
        }

        function test_escapeClosesTheListOnly() {
            mouseClick(combo);
            tryCompare(combo.popup, "visible", true, testTimeouts.scaled(5000));
            keyClick(Qt.Key_Escape);
            tryCompare(combo.popup, "visible", false, testTimeouts.scaled(5000));
            compare(view.escapes, 0);
            // With the list closed the view has Escape again.
            keyClick(Qt.Key_Escape);
            compare(view.escapes, 1);
        }
        function test_theOpenListHasTheArrowsAndEnter() {
            combo.currentIndex = 0;
            mouseClick(combo);
            tryCompare(combo.popup, "visible", true, testTimeouts.scaled(5000));
            keyClick(Qt.Key_Down);
            keyClick(Qt.Key_Return);
            tryCompare(combo.popup, "visible", false, testTimeouts.scaled(5000));
            compare(combo.currentIndex, 1);
            compare(view.escapes, 0);
        }
        function test_escapeClosesTheFlyoutOnlyAndTheKeysGoBack() {
            flyout.open();
            tryCompare(flyout, "opened", true, testTimeouts.scaled(5000));
            verify(!canvas.activeFocus);
            keyClick(Qt.Key_Escape);
            tryCompare(flyout, "visible", false, testTimeouts.scaled(5000));
            compare(view.escapes, 0);
            verify(canvas.activeFocus);
        }
        function test_escapeClosesTheMenuOnlyAndTheKeysGoBack() {
            menu.popup(50, 50);
            tryCompare(menu, "opened", true, testTimeouts.scaled(5000));
            keyClick(Qt.Key_Escape);
            tryCompare(menu, "visible", false, testTimeouts.scaled(5000));
            compare(view.escapes, 0);
            verify(canvas.activeFocus);
            keyClick(Qt.Key_Escape);
            compare(view.escapes, 1);
        }
        // Closed by Escape, by a press outside, or by its owner (an entry that opens a view).
        function closeFadingPopUp(popUp, how) {
            if (how === "escape")
                keyClick(Qt.Key_Escape);
            else if (how === "outside")
                mouseClick(root, 20, 380);
            else
                popUp.close();
        }
        function test_theKeysGoBackAsSoonAsAFadingPopUpCloses_data() {
            let rows = [];
            for (const how of ["escape", "outside", "owner"]) {
                rows.push({ tag: "flyout, " + how, popUp: fadingFlyout, how: how });
                rows.push({ tag: "menu, " + how, popUp: fadingMenu, how: how });
            }
            return rows;
        }
        function test_theKeysGoBackAsSoonAsAFadingPopUpCloses(data) {
            if (data.popUp === fadingMenu)
                fadingMenu.popup(50, 50);
            else
                fadingFlyout.open();
            tryCompare(data.popUp, "opened", true, testTimeouts.scaled(5000));
            verify(!canvas.activeFocus);
            closeFadingPopUp(data.popUp, data.how);
            // Closed, and still fading out.
            verify(!data.popUp.opened);
            verify(data.popUp.visible);
            verify(canvas.activeFocus);
            compare(view.escapes, 0);
            keyClick(Qt.Key_Escape);
            compare(view.escapes, 1);
        }
        function test_keysPutElsewhereStayThere() {
            flyout.open();
            tryCompare(flyout, "opened", true, testTimeouts.scaled(5000));
            field.forceActiveFocus();
            flyout.close();
            tryCompare(flyout, "visible", false, testTimeouts.scaled(5000));
            verify(field.activeFocus);
        }
    }
}
