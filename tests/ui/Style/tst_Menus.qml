// Menus, menu rows, the menu bar and separators: corners by position, highlight versus active,
// tick versus dot, the arrow, the three row looks, access-key text and staying inside the window.
import QtQuick
import QtQuick.Controls
import QtTest
import Mervane.Ui

Item {
    id: root
    width: 500
    height: 400

    Component {
        id: menuComponent
        Menu {
            id: menu
            property alias first: first
            property alias middle: middle
            property alias last: last
            MenuItem { id: first; text: "_First" }
            MenuItem { id: middle; text: "Middle"; checkable: true }
            MenuItem { id: last; text: "Last" }
        }
    }
    Component {
        id: soleComponent
        Menu {
            property alias only: only
            MenuItem { id: only; text: "Only" }
        }
    }
    Component {
        id: separatorFirstComponent
        Menu {
            property alias row: row
            MenuSeparator {}
            MenuItem { id: row; text: "After the line" }
            MenuItem { text: "Last" }
        }
    }
    Component {
        id: subMenuComponent
        Menu {
            property alias plain: plain
            MenuItem { id: plain; text: "Plain" }
            Menu {
                title: "More"
                MenuItem { text: "Inner" }
            }
        }
    }
    Component {
        id: longRowsComponent
        Menu {
            property alias sub: sub
            property alias longRow: longRow
            MenuItem { text: "Short" }
            Menu {
                id: sub
                title: "Navigate"
                MenuItem { text: "Next" }
                MenuItem { id: longRow; text: "Skip forward 10 images, then some more words to make it long" }
            }
        }
    }
    Component {
        id: radioComponent
        Menu {
            property alias radio: radio
            MenuItem { id: radio; text: "One of many"; checkable: true; checked: true; autoExclusive: true }
            MenuItem { text: "Other"; checkable: true; autoExclusive: true }
        }
    }
    Component {
        id: actionComponent
        Menu {
            Action { text: "&Save"; shortcut: "Ctrl+S" }
        }
    }
    Component {
        id: barComponent
        MenuBar {
            Menu { title: "&File"; variant: ControlTheme.MainBg; MenuItem { text: "Open" } }
            Menu { title: "Edit"; MenuItem { text: "Undo" } }
        }
    }

    TestCase {
        name: "Menus"
        when: windowShown

        function verifyColour(actual, wanted, what) {
            verify(Qt.colorEqual(actual, wanted), what + ": " + actual + " is not " + wanted)
        }
        function rowOf(item) {
            return findChild(item, "root")
        }
        function openMenu(component, props) {
            const menu = createTemporaryObject(component, root, props || {})
            menu.popup(root, 20, 20)
            tryCompare(menu, "opened", true, testTimeouts.scaled(5000))
            return menu
        }

        function test_cornersByPosition_data() {
            return [
                { tag: "first", which: "first", noCorner: false, top: 6, bottom: 0 },
                { tag: "middle", which: "middle", noCorner: false, top: 0, bottom: 0 },
                { tag: "last", which: "last", noCorner: false, top: 0, bottom: 6 },
                { tag: "first, no corner radius", which: "first", noCorner: true, top: 0, bottom: 0 },
                { tag: "last, no corner radius", which: "last", noCorner: true, top: 0, bottom: 0 },
            ]
        }
        function test_cornersByPosition(data) {
            const menu = openMenu(menuComponent)
            const item = menu[data.which]
            item.StyleClass.noCornerRadius = data.noCorner
            const row = rowOf(item)
            compare(row.topRadius, data.top)
            compare(row.bottomRadius, data.bottom)
            // The square patches cover exactly the corners that stay square.
            compare(findChild(row, "squareTop").visible, row.radius > 0 && data.top === 0)
            compare(findChild(row, "squareBottom").visible, row.radius > 0 && data.bottom === 0)
        }
        function test_aMenuIsAsWideAsItsLongestRow() {
            const menu = openMenu(longRowsComponent)
            menu.sub.popup(root, 10, 10)
            tryCompare(menu.sub, "opened", true, testTimeouts.scaled(5000))
            const header = findChild(menu.longRow, "headerText")
            verify(header.implicitWidth > 200)
            verify(!header.truncated, "the long row's text is cut")
            verify(menu.sub.width >= menu.longRow.implicitWidth + menu.sub.leftPadding + menu.sub.rightPadding)
            compare(menu.longRow.width, menu.sub.availableWidth)
            // A menu of short rows keeps the frame's width.
            compare(menu.width, 200)
        }
        function test_aWideMenuStaysWithinItsWindow() {
            const menu = openMenu(longRowsComponent)
            menu.longRow.text = "A very long row ".repeat(40)
            menu.sub.popup(root, 10, 10)
            tryCompare(menu.sub, "opened", true, testTimeouts.scaled(5000))
            verify(menu.sub.width <= root.Window.window.width, menu.sub.width + " is wider than the window")
            verify(menu.sub.width > 200)
        }
        function test_soleRowIsSquare() {
            const menu = openMenu(soleComponent)
            compare(rowOf(menu.only).topRadius, 0)
            compare(rowOf(menu.only).bottomRadius, 0)
        }
        function test_separatorCountsAsAPlace() {
            const menu = openMenu(separatorFirstComponent)
            compare(rowOf(menu.row).topRadius, 0)
        }
        function test_cornersFollowAddedRows() {
            const menu = openMenu(soleComponent)
            const added = createTemporaryQmlObject("import QtQuick.Controls; MenuItem { text: \"Added\" }", root)
            menu.addItem(added)
            tryCompare(rowOf(menu.only), "topRadius", 6, testTimeouts.scaled(5000))
            compare(rowOf(added).bottomRadius, 6)
        }

        function test_rowLooks_data() {
            return [
                { tag: "at rest", variant: ControlTheme.Default, highlighted: false, active: false, noHover: false,
                  fill: "transparent", text: "ContextMenuTextColor", shadow: false },
                { tag: "highlighted", variant: ControlTheme.Default, highlighted: true, active: false, noHover: false,
                  fill: "AccentColor", text: "SecondaryTextColor", shadow: true },
                { tag: "highlighted, noHover", variant: ControlTheme.Default, highlighted: true, active: false,
                  noHover: true, fill: "transparent", text: "ContextMenuTextColor", shadow: false },
                { tag: "active", variant: ControlTheme.Default, highlighted: false, active: true, noHover: false,
                  fill: "SecondaryAccentColor", text: "SecondaryTextColor", shadow: true },
                { tag: "active and highlighted", variant: ControlTheme.Default, highlighted: true, active: true,
                  noHover: false, fill: "SecondaryAccentColor", text: "SecondaryTextColor", shadow: true },
                { tag: "MainBg at rest", variant: ControlTheme.MainBg, highlighted: false, active: false,
                  noHover: false, fill: "SecondaryBackgroundColor", text: "MainTextColor", shadow: false },
                { tag: "MainBg highlighted", variant: ControlTheme.MainBg, highlighted: true, active: false,
                  noHover: false, fill: "AccentColor", text: "SecondaryTextColor", shadow: true },
            ]
        }
        function test_rowLooks(data) {
            const menu = openMenu(menuComponent)
            const item = menu.middle
            item.variant = data.variant
            item.StyleClass.active = data.active
            item.StyleClass.noHover = data.noHover
            item.highlighted = data.highlighted
            const row = rowOf(item)
            verifyColour(row.color, data.fill === "transparent" ? "transparent" : Theme[data.fill], "fill")
            verifyColour(findChild(item, "headerText").color, Theme[data.text], "text")
            compare(findChild(item, "shadowText").visible, data.shadow)
        }
        function test_mainBgRowsAreSquare() {
            const menu = openMenu(menuComponent, { variant: ControlTheme.MainBg })
            compare(menu.first.variant, ControlTheme.MainBg)
            compare(rowOf(menu.first).topRadius, 0)
            compare(rowOf(menu.last).bottomRadius, 0)
            compare(menu.background.radius, 0)
        }
        function test_slimShowsOnlyTheHeader() {
            const menu = openMenu(subMenuComponent)
            const item = menu.plain
            item.variant = ControlTheme.Slim
            item.highlighted = true
            item.checkable = true
            item.checked = true
            item.enabled = false
            compare(rowOf(item).visible, false)
            compare(findChild(item, "markColumn").visible, false)
            compare(findChild(item, "shadowText").visible, false)
            compare(item.opacity, 1)
            verifyColour(findChild(item, "headerText").color, Theme.ContextMenuTextColor, "text")
        }

        function test_tickAndDot() {
            const menu = openMenu(menuComponent)
            const item = menu.middle
            compare(findChild(item, "tick").visible, false)
            item.checked = true
            compare(findChild(item, "tick").visible, true)
            compare(findChild(item, "dot").visible, false)
            const radios = openMenu(radioComponent)
            compare(findChild(radios.radio, "dot").visible, true)
            compare(findChild(radios.radio, "tick").visible, false)
        }
        function test_arrowOnlyWithSubMenu() {
            const menu = openMenu(subMenuComponent)
            compare(findChild(menu.plain, "rightArrow").visible, false)
            const parentRow = menu.itemAt(1)
            compare(findChild(parentRow, "rightArrow").visible, true)
            compare(findChild(parentRow, "rightArrow").valid, true)
            // Column 4 keeps its room either way.
            compare(menu.plain.rightPadding, parentRow.rightPadding)
        }
        function test_disabledRowIsDimmed() {
            const menu = openMenu(menuComponent)
            menu.last.enabled = false
            compare(menu.last.opacity, Theme.ThemeDisabledOpacity)
        }
        function test_headerDropsTheMnemonicMarker() {
            const menu = openMenu(menuComponent, {})
            menu.first.text = AccessText.toMnemonic("_First")
            compare(menu.first.text, "&First")
            compare(findChild(menu.first, "headerText").text, "First")
        }
        function test_actionShowsItsShortcut() {
            const menu = openMenu(actionComponent)
            const row = menu.itemAt(0)
            compare(findChild(row, "headerText").text, "Save")
            verify(findChild(row, "keyText").visible)
            verify(findChild(row, "keyText").text.indexOf("S") >= 0, findChild(row, "keyText").text)
        }

        function test_menuStaysInsideTheWindow_data() {
            return [
                { tag: "bottom-right corner", x: 495, y: 395 },
                { tag: "right edge", x: 490, y: 10 },
                { tag: "bottom edge", x: 10, y: 398 },
            ]
        }
        function test_menuStaysInsideTheWindow(data) {
            const menu = createTemporaryObject(menuComponent, root)
            menu.popup(root, data.x, data.y)
            tryCompare(menu, "opened", true, testTimeouts.scaled(5000))
            const topLeft = menu.contentItem.mapToItem(root, 0, 0)
            verify(menu.x >= 0 && menu.y >= 0, "at " + menu.x + "," + menu.y)
            verify(menu.x + menu.width <= root.width, "right edge " + (menu.x + menu.width))
            verify(menu.y + menu.height <= root.height, "bottom edge " + (menu.y + menu.height))
            verify(topLeft.y >= 0)
            compare(menu.contentItem.interactive, false)
        }
        function test_menuIsOpaque() {
            const menu = openMenu(menuComponent)
            compare(menu.background.color.a, 1)
            compare(menu.background.radius, 8)
            menu.StyleClass.noCornerRadius = true
            compare(menu.background.radius, 0)
        }
        function test_escapeCloses() {
            const menu = openMenu(menuComponent)
            keyClick(Qt.Key_Escape)
            tryCompare(menu, "visible", false, testTimeouts.scaled(5000))
        }

        function test_menuBarEntries() {
            const bar = createTemporaryObject(barComponent, root, { x: 0, y: 0, width: 300 })
            const entry = bar.itemAt(0)
            compare(findChild(entry, "headerText").text, "File")
            verifyColour(findChild(entry, "root").color, "#00ffffff", "at rest")
            entry.highlighted = true
            verifyColour(findChild(entry, "root").color, Theme.AccentColor, "current")
            verifyColour(findChild(entry, "headerText").color, Theme.SecondaryTextColor, "current text")
            mouseClick(entry)
            const menu = bar.menuAt(0)
            tryCompare(menu, "opened", true, testTimeouts.scaled(5000))
            const at = entry.mapToItem(root, 0, entry.height)
            fuzzyCompare(menu.x, at.x, 1)
            fuzzyCompare(menu.y, at.y, 1)
            compare(menu.itemAt(0).variant, ControlTheme.MainBg)
            menu.close()
        }
    }
}
