// The scroll bars (default, main and floating), the auto-scroll viewer's three looks, the list box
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
        id: comboComponent
        ComboBox {
            x: 10
            y: 10
            width: 150
            model: ["One", "Two", "Three"]
            borderColor: "#ff123456"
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
            tryVerify(() => !combo.popup.visible)
            mouseRelease(combo, 20, 5)
            combo.enabled = false
            compare(combo.background.opacity, Theme.ThemeDisabledOpacity)
        }

        function test_comboPlaceholder() {
            const combo = createTemporaryObject(comboComponent, root, { currentIndex: -1, placeholderText: "Pick" })
            compare(combo.contentItem.children[0].text, "Pick")
            verifyColour(combo.contentItem.children[0].color, Theme.MainTextColorFaded, "placeholder")
            combo.currentIndex = 1
            compare(combo.contentItem.children[0].text, "Two")
        }
    }
}
