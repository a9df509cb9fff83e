// The scroll bars (default, main and floating), the scroll view, the auto-scroll viewer's three looks, the list box
// with its item tiles, and the combo box.
import QtQuick
import QtQuick.Controls
import QtTest
import Mervane.Ui

Item {
    id: root
    width: 500
    height: 400

    Component {
        id: barComponent
        ScrollBar {
            property real moved: 0
            x: 10
            y: 10
            size: 0.25
            stepSize: 0.05
        }
    }
    Component {
        id: viewerComponent
        AutoScrollViewer {
            width: 200
            height: 200
            contentWidth: 1000
            contentHeight: 1000
            verticalScrollBarVisibility: 1
            horizontalScrollBarVisibility: 1
        }
    }
    Component {
        id: listComponent
        ListBox {
            x: 10
            y: 10
            width: 150
            height: 120
            model: 20
            delegate: ItemDelegate {
                required property int index
                width: 120
                height: 30
                text: "Item " + index
                highlighted: ListView.isCurrentItem
            }
        }
    }
    Component {
        id: chainComponent
        Flickable {
            property alias list: inner
            width: 200
            height: 200
            contentWidth: 200
            contentHeight: 1000
            boundsBehavior: Flickable.StopAtBounds
            ListBox {
                id: inner
                width: 150
                height: 120
                model: 20
                delegate: ItemDelegate {
                    required property int index
                    width: 120
                    height: 30
                    text: "Item " + index
                }
            }
        }
    }
    Component {
        id: comboComponent
        ComboBox {
            x: 10
            y: 10
            width: 150
            model: ["One", "Two", "Three"]
            borderColor: "#ff123456"
        }
    }

    Component {
        id: framedComboComponent
        ComboBox {
            model: ["One"]
            StyleClass.input: true
        }
    }
    Component {
        id: scrollViewComponent
        ScrollView {
            property alias block: content
            x: 10
            y: 10
            width: 200
            height: 150
            Rectangle {
                id: content
                implicitWidth: 100
                implicitHeight: 100
                color: "red"
            }
        }
    }
    Component {
        id: scrolledListComponent
        ScrollView {
            property alias list: scrolled
            x: 10
            y: 10
            width: 200
            height: 150
            ListView {
                id: scrolled
                model: 40
                delegate: Rectangle {
                    required property int index
                    width: ListView.view.width
                    height: 20
                }
            }
        }
    }
    Component {
        id: splitComponent
        SplitView {
            width: 200
            height: 100
            Rectangle { implicitWidth: 100 }
            Rectangle { implicitWidth: 100 }
        }
    }

    TestCase {
        name: "ScrollingAndLists"
        when: windowShown

        function cleanup() {
            mouseMove(root, 495, 395)
        }
        function verifyColour(actual, wanted, what) {
            verify(Qt.colorEqual(actual, wanted), what + ": " + actual + " is not " + wanted)
        }

        function test_barSizes_data() {
            return [
                { tag: "main horizontal", variant: ControlTheme.MainScrollbar, orientation: Qt.Horizontal,
                  thickness: 18, thumb: 16, arrows: true, strip: "WindowButtonBackgroundColor", line: false },
                { tag: "main vertical", variant: ControlTheme.MainScrollbar, orientation: Qt.Vertical,
                  thickness: 30, thumb: 16, arrows: true, strip: "WindowButtonBackgroundColor", line: true },
                { tag: "default vertical", variant: ControlTheme.Default, orientation: Qt.Vertical,
                  thickness: 30, thumb: 16, arrows: true, strip: "transparent", line: false },
                { tag: "floating horizontal", variant: ControlTheme.Floating, orientation: Qt.Horizontal,
                  thickness: 16, thumb: 16, arrows: false, strip: "transparent", line: false },
                { tag: "floating vertical", variant: ControlTheme.Floating, orientation: Qt.Vertical,
                  thickness: 12, thumb: 12, arrows: false, strip: "transparent", line: false },
            ]
        }
        function test_barSizes(data) {
            const horizontal = data.orientation === Qt.Horizontal
            const properties = { variant: data.variant, orientation: data.orientation }
            if (horizontal)
                properties.width = 300
            else
                properties.height = 300
            const bar = createTemporaryObject(barComponent, root, properties)
            verify(bar)
            compare(horizontal ? bar.height : bar.width, data.thickness)
            const thumb = findChild(bar, "thumb")
            compare(horizontal ? thumb.height : thumb.width, data.thumb)
            compare(findChild(bar, "lineBefore").visible, data.arrows)
            compare(findChild(bar, "leftLine").visible, data.line)
            const strip = findChild(bar, "strip")
            verifyColour(strip.color, data.strip === "transparent" ? "transparent" : Theme[data.strip], "strip")
            if (data.arrows) {
                const arrow = findChild(bar, "lineBefore")
                // A horizontal line button is 30 wide (its minimum) and 16 high; a vertical one at
                // least 18 high.
                if (horizontal) {
                    compare(arrow.width, 30)
                    compare(arrow.height, 16)
                } else {
                    verify(arrow.height >= Theme.ScrollBarThickness)
                }
            }
        }

        function test_thumbColours() {
            const bar = createTemporaryObject(barComponent, root, {
                variant: ControlTheme.MainScrollbar, orientation: Qt.Vertical, height: 300 })
            const thumb = findChild(bar, "thumb")
            verifyColour(thumb.color, Theme.MainBackgroundColor, "at rest")
            verifyColour(thumb.border.color, Theme.TertiaryBorderColor, "border")
            verify(thumb.height >= Theme.ScrollBarThickness)
            mouseMove(thumb, 8, 5)
            verifyColour(thumb.color, Theme.AccentColor, "under the pointer")
            mousePress(thumb, 8, 5)
            verifyColour(thumb.color, Theme.SecondaryAccentColor, "dragged")
            mouseRelease(thumb, 8, 5)
            verifyColour(thumb.color, Theme.AccentColor, "released under the pointer")
        }

        function test_arrowsStepAndPageAreasPage() {
            const bar = createTemporaryObject(barComponent, root, {
                variant: ControlTheme.MainScrollbar, orientation: Qt.Vertical, height: 300 })
            const after = findChild(bar, "lineAfter")
            mouseClick(after)
            fuzzyCompare(bar.position, 0.05, 0.0001)
            const arrow = findChild(after, "arrow")
            mouseMove(after, after.width / 2, after.height / 2)
            verifyColour(arrow.color, Theme.AccentColor, "arrow under the pointer")
            // A click below the thumb moves a page (the visible part) toward it.
            mouseClick(bar, bar.width / 2, bar.height - 30)
            fuzzyCompare(bar.position, 0.30, 0.0001)
            mouseClick(findChild(bar, "lineBefore"))
            fuzzyCompare(bar.position, 0.25, 0.0001)
        }

        function test_floatingBarIgnoresPressesBesideTheThumb() {
            const bar = createTemporaryObject(barComponent, root, {
                variant: ControlTheme.Floating, orientation: Qt.Vertical, height: 300 })
            mouseClick(bar, bar.width / 2, bar.height - 10)
            compare(bar.position, 0)
        }

        function test_viewerLooks_data() {
            return [
                { tag: "default", variant: ControlTheme.Default, bar: ControlTheme.Default, reserves: true },
                { tag: "main", variant: ControlTheme.Main, bar: ControlTheme.MainScrollbar, reserves: true },
                { tag: "inline", variant: ControlTheme.Inline, bar: ControlTheme.Floating, reserves: false },
            ]
        }
        function test_viewerLooks(data) {
            const viewer = createTemporaryObject(viewerComponent, root, { variant: data.variant })
            const vertical = findChild(viewer, "verticalScrollBar")
            const horizontal = findChild(viewer, "horizontalScrollBar")
            compare(vertical.variant, data.bar)
            compare(horizontal.variant, data.bar)
            verify(vertical.visible && horizontal.visible)
            if (data.reserves) {
                compare(viewer.flickable.width, 200 - vertical.width)
                compare(viewer.flickable.height, 200 - horizontal.height)
            } else {
                compare(viewer.flickable.width, 200)
                compare(viewer.flickable.height, 200)
                compare(vertical.x + vertical.width, 200)
            }
            compare(findChild(viewer, "contentBackground").visible, data.reserves)
            // Bars show only while there is something to scroll (automatic visibility).
            viewer.contentHeight = 50
            viewer.contentWidth = 50
            verify(!vertical.visible && !horizontal.visible)
            compare(viewer.flickable.width, 200)
        }

        function test_listItemBorders() {
            const list = createTemporaryObject(listComponent, root)
            const view = list.listView
            verify(findChild(list, "verticalScrollBar").visible)
            compare(findChild(list, "verticalScrollBar").variant, ControlTheme.MainScrollbar)
            // A middle click starts auto-scroll and shows its sign.
            mouseClick(list, 60, 60, Qt.MiddleButton)
            verify(list.contentItem.autoScrolling)
            mouseClick(list, 60, 60, Qt.MiddleButton)
            verify(!list.contentItem.autoScrolling)
            compare(view.leftMargin, 4)
            view.currentIndex = 1
            const first = view.itemAtIndex(0)
            const second = view.itemAtIndex(1)
            const tile = findChild(first, "tile")
            verifyColour(tile.color, Theme.SecondaryBackgroundColor, "fill")
            verifyColour(tile.border.color, Theme.MainBorderColor, "at rest")
            verifyColour(findChild(second, "tile").border.color, Theme.AccentColor, "selected")
            mouseMove(first, 10, 10)
            verifyColour(tile.border.color, Theme.SecondaryAccentColor, "under the pointer")
            mouseMove(second, 10, 10)
            verifyColour(findChild(second, "tile").border.color, Theme.SecondaryAccentColor,
                         "selected under the pointer")
            list.enabled = false
            compare(list.opacity, Theme.ThemeDisabledOpacity)
        }

        // The wheel scrolls the list; once the list is at its end, it scrolls what encloses the list.
        function test_wheelPassesOnAtTheEndOfTheList() {
            const outer = createTemporaryObject(chainComponent, root)
            const view = outer.list.listView
            mouseWheel(outer.list, 60, 60, 0, -120)
            tryVerify(() => view.contentY > view.originY - view.topMargin, testTimeouts.scaled(2000), "the list scrolls first")
            compare(outer.contentY, 0)
            const end = view.originY + view.contentHeight + view.bottomMargin - view.height
            view.contentY = end
            mouseWheel(outer.list, 60, 60, 0, -120)
            tryVerify(() => outer.contentY > 0, testTimeouts.scaled(2000), "the enclosing view scrolls at the list's end")
            compare(view.contentY, end)
        }

        function test_comboBox() {
            const combo = createTemporaryObject(comboComponent, root)
            const left = findChild(combo, "leftEdge")
            const bottom = findChild(combo, "bottomEdge")
            verifyColour(left.color, "#ff123456", "own edges")
            mouseMove(combo, 20, 5)
            verifyColour(left.color, Theme.SecondaryBorderColor, "edges under the pointer")
            verifyColour(bottom.color, Theme.SecondaryBorderColor, "bottom under the pointer")
            // The list opens on the press.
            mousePress(combo, 20, 5)
            verify(combo.popup.visible)
            mouseRelease(combo, 20, 5)
            verify(combo.popup.visible)
            verifyColour(bottom.color, Theme.TertiaryBorderColor, "bottom while open")
            compare(bottom.opacity, 0.4)
            compare(combo.popup.width, combo.width)
            verifyColour(combo.popup.background.color, Theme.DropDownBgColor, "list")
            mousePress(combo, 20, 5)
            tryVerify(() => !combo.popup.visible, testTimeouts.scaled(5000))
            mouseRelease(combo, 20, 5)
            combo.enabled = false
            compare(combo.background.opacity, Theme.ThemeDisabledOpacity)
        }

        function test_comboItemLooks() {
            const combo = createTemporaryObject(comboComponent, root, { currentIndex: 1 })
            mousePress(combo, 20, 5)
            mouseRelease(combo, 20, 5)
            verify(combo.popup.visible)
            tryVerify(() => combo.popup.opened, testTimeouts.scaled(5000))
            const list = combo.popup.contentItem.view
            const first = list.itemAtIndex(0)
            const selected = list.itemAtIndex(1)
            verifyColour(findChild(selected, "itemBackground").color, Theme.AccentColor, "selected item")
            verifyColour(selected.contentItem.color, Theme.SecondaryTextColor, "selected text")
            verifyColour(findChild(first, "itemBackground").color, "transparent", "item at rest")
            compare(first.leftPadding, 10)
            compare(first.topPadding, 5)
            mouseMove(first, 20, 5)
            verifyColour(findChild(first, "itemBackground").color, Theme.SecondaryAccentColor, "item under the pointer")
            mouseMove(selected, 20, 5)
            verifyColour(findChild(selected, "itemBackground").color, Theme.AccentColor, "selected under the pointer")
            mouseClick(first, 20, 5)
            tryVerify(() => !combo.popup.visible, testTimeouts.scaled(5000))
            compare(combo.currentIndex, 0)
        }

        function test_comboKeyboardFocusShowsAccentEdges() {
            const combo = createTemporaryObject(comboComponent, root)
            combo.forceActiveFocus(Qt.TabFocusReason)
            verify(combo.visualFocus)
            verifyColour(findChild(combo, "topEdge").color, Theme.AccentColor, "focused edges")
            mouseMove(combo, 20, 5)
            verifyColour(findChild(combo, "topEdge").color, Theme.SecondaryBorderColor, "the pointer wins")
        }

        function test_comboFramedClass() {
            const combo = createTemporaryObject(framedComboComponent, root)
            verifyColour(findChild(combo, "leftEdge").color, Theme.MainBorderColor, "framed edges")
            compare(combo.font.pixelSize, 12)
            verifyColour(combo.foreground, Theme.MainTextColor, "framed text")
            verifyColour(combo.backgroundColor, Theme.SecondaryBackgroundColor, "framed fill")
        }

        function test_splitterHandles() {
            const split = createTemporaryObject(splitComponent, root)
            verify(split.handle)
            const handle = split.handle.createObject(root)
            compare(handle.implicitWidth, 1)
            compare(handle.implicitHeight, 1)
            handle.destroy()
        }

        // Bars show by policy and take room beside and below the content; the corner square fills the
        // cell between them.
        function test_scrollViewBars_data() {
            return [
                { tag: "fits", width: 100, height: 100, vertical: false, horizontal: false },
                { tag: "tall", width: 100, height: 400, vertical: true, horizontal: false },
                { tag: "wide", width: 400, height: 100, vertical: false, horizontal: true },
                { tag: "both", width: 400, height: 400, vertical: true, horizontal: true },
                { tag: "tall, bar off", width: 100, height: 400, verticalPolicy: ScrollBar.AlwaysOff,
                  vertical: false, horizontal: false },
                { tag: "fits, bar on", width: 100, height: 100, verticalPolicy: ScrollBar.AlwaysOn,
                  vertical: true, horizontal: false },
            ]
        }
        function test_scrollViewBars(data) {
            const view = createTemporaryObject(scrollViewComponent, root)
            if (data.verticalPolicy !== undefined)
                view.ScrollBar.vertical.policy = data.verticalPolicy
            view.block.implicitWidth = data.width
            view.block.implicitHeight = data.height
            const vertical = findChild(view, "verticalScrollBar")
            const horizontal = findChild(view, "horizontalScrollBar")
            tryCompare(vertical, "visible", data.vertical, testTimeouts.scaled(5000))
            tryCompare(horizontal, "visible", data.horizontal, testTimeouts.scaled(5000))
            compare(vertical.variant, ControlTheme.Default)
            compare(view.availableWidth, 200 - (data.vertical ? vertical.width : 0))
            compare(view.availableHeight, 150 - (data.horizontal ? horizontal.height : 0))
            if (data.vertical) {
                compare(vertical.x, 200 - vertical.width)
                compare(vertical.height, view.availableHeight)
            }
            const corner = findChild(view, "corner")
            compare(corner.visible, data.vertical && data.horizontal)
            verifyColour(corner.color, Theme.MainBackgroundColor, "corner")
            verifyColour(findChild(view, "scrollViewBackground").color, "#00ffffff", "ground")
        }
        // An arrow moves 16 through the content; a press beside the thumb moves a page.
        function test_scrollViewSteps() {
            const view = createTemporaryObject(scrollViewComponent, root)
            view.block.implicitHeight = 1000
            const bar = findChild(view, "verticalScrollBar")
            tryVerify(() => bar.visible, testTimeouts.scaled(5000))
            const flick = view.contentItem
            mouseClick(findChild(bar, "lineAfter"))
            tryCompare(flick, "contentY", 16, testTimeouts.scaled(5000))
            mouseClick(findChild(bar, "lineBefore"))
            tryCompare(flick, "contentY", 0, testTimeouts.scaled(5000))
            const page = findChild(bar, "pageAfter")
            mouseClick(page, page.width / 2, page.height - 2)
            tryVerify(() => flick.contentY >= 100, testTimeouts.scaled(5000))
        }
        // A list given to a scroll view is the one it scrolls, with the style's bar beside the rows.
        function test_scrollViewScrollsAList() {
            const view = createTemporaryObject(scrolledListComponent, root)
            const bar = findChild(view, "verticalScrollBar")
            tryVerify(() => bar.visible, testTimeouts.scaled(5000))
            compare(view.contentItem, view.list)
            compare(view.list.width, 200 - bar.width)
            bar.moveBy(1)
            tryVerify(() => view.list.contentY > 0, testTimeouts.scaled(5000))
        }

        function test_comboPlaceholder() {
            const combo = createTemporaryObject(comboComponent, root, { currentIndex: -1, placeholderText: "Pick" })
            compare(combo.contentItem.children[0].text, "Pick")
            verifyColour(combo.contentItem.children[0].color, Theme.PlaceholderTextColor, "placeholder")
            combo.currentIndex = 1
            compare(combo.contentItem.children[0].text, "Two")
        }
    }
}
