// Tool tips, text fields and text areas, the decimal spin box, sliders, the on/off switch, radio buttons, tab strips
// and separators: their looks per state and the behaviour the style adds.
import QtQuick
import QtQuick.Controls
import QtTest
import Mervane.Ui

Item {
    id: root
    width: 500
    height: 400

    Component {
        id: tipComponent
        ToolTip {
            text: "A tip"
        }
    }
    Component {
        id: fieldComponent
        TextField {
            x: 10
            y: 10
            width: 200
            borderColor: "#ff101010"
            borderWidth: 1
            backgroundColor: "#ff202020"
            placeholderText: "Search"
        }
    }
    Component {
        id: areaComponent
        TextArea {
            x: 10
            y: 10
            width: 200
            height: 80
            borderColor: "#ff101010"
            borderWidth: 1
            backgroundColor: "#ff202020"
            placeholderText: "Notes"
        }
    }
    Component {
        id: scrolledAreaComponent
        ScrollView {
            property alias area: scrolledArea
            x: 10
            y: 10
            width: 200
            height: 60
            TextArea {
                id: scrolledArea
                text: "one\ntwo\nthree\nfour\nfive\nsix\nseven\neight"
            }
        }
    }
    Component {
        id: spinComponent
        SpinBox {
            x: 10
            y: 10
            width: 150
            from: -1000
            to: 100000
            decimals: 2
            value: 150
            stepSize: 25
        }
    }
    Component {
        id: sliderComponent
        Slider {
            x: 10
            y: 10
            width: 222
            from: 0
            to: 100
        }
    }
    Component {
        id: switchComponent
        Switch {
            property int hoverClass: StyleClass.NoHover
            x: 10
            y: 10
            text: "Loop"
            StyleClass.hover: hoverClass
        }
    }
    Component {
        id: radioComponent
        RadioButton {
            x: 10
            y: 10
            text: "Horizontal"
        }
    }
    Component {
        id: tabsComponent
        TabBar {
            x: 0
            y: 0
            width: 300
            TabButton { text: "One" }
            TabButton { text: "Two" }
            TabButton { text: "Three" }
        }
    }
    Component {
        id: separatorComponent
        ToolSeparator {
            orientation: Qt.Horizontal
        }
    }

    Component {
        id: splitComponent
        SplitButton {
            property int clicks: 0
            property int hoverClass: StyleClass.NoHover
            x: 10
            y: 10
            width: 195
            text: "&Save"
            backgroundColor: "#ff103050"
            borderColor: "#ff505050"
            borderWidth: 2
            radius: 4
            StyleClass.hover: hoverClass
            onClicked: clicks++
            menu: Menu {
                MenuItem { text: "Save as" }
            }
        }
    }
    Component {
        id: progressComponent
        ProgressBar {
            x: 10
            y: 10
            from: 0
            to: 50
        }
    }
    Component {
        id: windowComponent
        ApplicationWindow {
            width: 120
            height: 80
        }
    }

    TestCase {
        name: "InputsAndTabs"
        when: windowShown

        function cleanup() {
            mouseMove(root, 495, 395)
        }
        function verifyColour(actual, wanted, what) {
            verify(Qt.colorEqual(actual, wanted), what + ": " + actual + " is not " + wanted)
        }

        function test_toolTip() {
            const tip = createTemporaryObject(tipComponent, root)
            tip.open()
            tryCompare(tip, "opened", true, testTimeouts.scaled(5000))
            verifyColour(findChild(tip, "tipFrame").color, Theme.ContextMenuBackgroundColor, "fill")
            verifyColour(findChild(tip, "tipFrame").border.color, Theme.MainBorderColor, "border")
            compare(findChild(tip, "tipFrame").radius, 5)
            verifyColour(findChild(tip, "tipText").color, Theme.ContextMenuTextColor, "text")
            compare(tip.font.pixelSize, 12)
            compare(tip.padding, 8)
            tip.borderWidth = 0
            compare(findChild(tip, "tipFrame").border.width, 0)
        }

        // The frame's border colour, lowest precedence first.
        function test_fieldFramePrecedence_data() {
            return [
                { tag: "rest", hover: false, focus: false, readOnly: false, active: false, error: false, noHover: false, border: "#ff101010" },
                { tag: "pointer", hover: true, focus: false, readOnly: false, active: false, error: false, noHover: false, border: "SecondaryBorderColor" },
                { tag: "pointer, no hover border", hover: true, focus: false, readOnly: false, active: false, error: false, noHover: true, border: "#ff101010" },
                { tag: "pointer, read only", hover: true, focus: false, readOnly: true, active: false, error: false, noHover: false, border: "#ff101010" },
                { tag: "focus", hover: true, focus: true, readOnly: false, active: false, error: false, noHover: false, border: "AccentColor" },
                { tag: "focus, no hover border", hover: true, focus: true, readOnly: false, active: false, error: false, noHover: true, border: "AccentColor" },
                { tag: "focus, read only", hover: false, focus: true, readOnly: true, active: false, error: false, noHover: false, border: "#ff101010" },
                { tag: "active", hover: true, focus: true, readOnly: true, active: true, error: false, noHover: false, border: "SecondaryAccentColor" },
                { tag: "error", hover: true, focus: true, readOnly: false, active: true, error: true, noHover: false, border: "ErrorBrush" },
            ]
        }
        function test_fieldFramePrecedence(data) {
            checkFramePrecedence(fieldComponent, data)
        }
        // The text area shares the text field's frame.
        function test_areaFramePrecedence_data() {
            return test_fieldFramePrecedence_data()
        }
        function test_areaFramePrecedence(data) {
            checkFramePrecedence(areaComponent, data)
        }
        function checkFramePrecedence(component, data) {
            const box = createTemporaryObject(component, root, { readOnly: data.readOnly, error: data.error,
                                                                 noHoverBorder: data.noHover })
            box.StyleClass.active = data.active
            if (data.focus)
                box.forceActiveFocus()
            if (data.hover)
                mouseMove(box, 20, 5)
            tryCompare(box, "hovered", data.hover, testTimeouts.scaled(5000))
            const wanted = data.border.startsWith("#") ? data.border : Theme[data.border]
            verifyColour(findChild(box, "border").border.color, wanted, "border")
            verifyColour(findChild(box, "border").color, data.readOnly ? Theme.DisabledBackgroundColor : "#ff202020", "fill")
        }
        function test_areaTextAndPlaceholder() {
            const area = createTemporaryObject(areaComponent, root)
            const placeholder = findChild(area, "placeholder")
            verify(placeholder.visible)
            compare(placeholder.opacity, 1)
            verifyColour(placeholder.color, Theme.PlaceholderTextColor, "placeholder")
            verifyColour(area.color, Theme.MainTextColor, "text")
            verifyColour(area.selectionColor, Theme.AccentColor, "selection")
            compare(area.wrapMode, TextEdit.Wrap)
            area.forceActiveFocus()
            keyClick(Qt.Key_A)
            keyClick(Qt.Key_Return)
            keyClick(Qt.Key_B)
            compare(area.text, "a\nb")
            compare(area.lineCount, 2)
            verify(!placeholder.visible)
            area.text = ""
            verify(placeholder.visible)
            area.text = "kept"
            area.enabled = false
            verifyColour(area.color, "transparent", "disabled text")
            verifyColour(findChild(area, "border").color, Theme.DisabledBackgroundColor, "disabled fill")
            area.text = ""
            verify(!placeholder.visible)
            compare(area.leftPadding, 8)
            compare(area.topPadding, 4)
        }
        // A long text area in a scroll view scrolls with the style's bar beside it.
        function test_areaScrollsInAScrollView() {
            const view = createTemporaryObject(scrolledAreaComponent, root)
            const bar = findChild(view, "verticalScrollBar")
            tryVerify(() => bar.visible, testTimeouts.scaled(5000))
            verify(view.area.width <= view.width - bar.width)
            bar.moveBy(1)
            tryVerify(() => view.contentItem.contentY > 0, testTimeouts.scaled(5000))
        }
        function test_fieldTextAndPlaceholder() {
            const field = createTemporaryObject(fieldComponent, root)
            const placeholder = findChild(field, "placeholder")
            verify(placeholder.visible)
            compare(placeholder.opacity, 1)
            verifyColour(placeholder.color, Theme.PlaceholderTextColor, "placeholder")
            field.forceActiveFocus()
            keyClick(Qt.Key_A)
            compare(field.text, "a")
            verify(!placeholder.visible)
            keyClick(Qt.Key_Backspace)
            verify(placeholder.visible)
            field.text = "kept"
            field.enabled = false
            verifyColour(field.color, "transparent", "disabled text")
            verifyColour(findChild(field, "border").color, Theme.DisabledBackgroundColor, "disabled fill")
            verify(!placeholder.visible)
            compare(field.leftPadding, 8)
            compare(field.topPadding, 4)
        }

        function test_spinShowsAndStepsDecimals() {
            const spin = createTemporaryObject(spinComponent, root)
            const box = findChild(spin, "textBox")
            compare(box.text, Number(1.5).toLocaleString(Qt.locale(), "f", 2))
            compare(spin.realValue, 1.5)
            const up = findChild(spin, "increaseButton")
            mouseClick(up)
            compare(spin.value, 175)
            compare(box.text, Number(1.75).toLocaleString(Qt.locale(), "f", 2))
            mouseClick(findChild(spin, "decreaseButton"))
            compare(spin.value, 150)
        }
        function test_spinReadsTypedText_data() {
            return [
                { tag: "plain point", typed: "2.5", value: 250 },
                { tag: "rounded to the decimals", typed: "3.14159", value: 314 },
                { tag: "not a number", typed: "..", value: 150 },
                { tag: "empty", typed: "", value: 150 },
                { tag: "above the range", typed: "5000", value: 100000 },
            ]
        }
        function test_spinReadsTypedText(data) {
            const spin = createTemporaryObject(spinComponent, root)
            const box = findChild(spin, "textBox")
            box.forceActiveFocus()
            box.selectAll()
            box.remove(0, box.length)
            box.insert(0, data.typed)
            keyClick(Qt.Key_Return)
            compare(spin.value, data.value)
            compare(box.text, spin.displayText)
        }
        function test_spinButtonsAndFrame() {
            const spin = createTemporaryObject(spinComponent, root)
            verify(findChild(spin, "spinnerPanel").visible)
            spin.showButtonSpinner = false
            verify(!findChild(spin, "spinnerPanel").visible)
            const frame = findChild(spin, "frame")
            verifyColour(frame.color, Theme.MainBackgroundColor, "fill")
            spin.error = true
            verifyColour(frame.border.color, Theme.ErrorBrush, "error")
            // The text box is set in by 4 and takes the keyboard focus the spin box gets.
            const box = findChild(spin, "textBox")
            compare(box.x, 4)
            spin.forceActiveFocus()
            verify(box.activeFocus)
            keyClick(Qt.Key_Up)
            compare(spin.value, 175)
        }

        function test_sliderTrack_data() {
            return [
                { tag: "minimum", value: 0, decrease: 11 },
                { tag: "middle", value: 50, decrease: 111 },
                { tag: "maximum", value: 100, decrease: 211 },
            ]
        }
        function test_sliderTrack(data) {
            const slider = createTemporaryObject(sliderComponent, root, { value: data.value })
            const decrease = findChild(slider, "decrease")
            const increase = findChild(slider, "increase")
            compare(decrease.width, data.decrease)
            compare(decrease.width + increase.width, slider.width)
            compare(decrease.height, 12)
            verifyColour(decrease.color, Theme.AccentColor, "decrease")
            compare(increase.opacity, 0.2)
            const thumb = findChild(slider, "thumb")
            compare(thumb.width, 22)
            compare(thumb.border.width, 1.5)
            verifyColour(thumb.color, Theme.MainButtonBackgroundColor, "thumb")
            verify(!findChild(slider, "bar").visible)
        }
        function test_sliderSetBgAndStates() {
            const slider = createTemporaryObject(sliderComponent, root, { value: 30, variant: ControlTheme.SetBg,
                                                                          backgroundColor: "#ff00ff00", radius: 7 })
            const bar = findChild(slider, "bar")
            verify(bar.visible)
            compare(bar.height, 14)
            compare(bar.radius, 7)
            verify(!findChild(slider, "decrease").visible)
            const thumb = findChild(slider, "thumb")
            verifyColour(thumb.color, Theme.SecondaryButtonBackgroundColor, "SetBg thumb")
            mouseMove(thumb, 11, 11)
            tryVerify(() => Qt.colorEqual(thumb.color, Theme.AccentColor), testTimeouts.scaled(5000))
            slider.enabled = false
            compare(slider.opacity, Theme.ThemeDisabledOpacity)
            verify(slider.implicitWidth >= 40)
        }
        function test_sliderDragsTheValue() {
            const slider = createTemporaryObject(sliderComponent, root, { value: 0 })
            mouseDrag(findChild(slider, "thumb"), 11, 11, 100, 0)
            verify(slider.value > 30, "value " + slider.value)
        }
        function test_verticalSliderIsDrawn() {
            const slider = createTemporaryObject(sliderComponent, root, { orientation: Qt.Vertical, height: 222,
                                                                          width: 30, value: 25 })
            const decrease = findChild(slider, "decrease")
            compare(decrease.width, 12)
            // The minimum is at the bottom, so the full part runs from the thumb down.
            compare(decrease.y + decrease.height, slider.availableHeight)
            fuzzyCompare(decrease.height, 0.25 * 200 + 11, 0.5)
        }

        function test_switchMarks_data() {
            return [
                { tag: "off", checked: false, changeColor: false, tick: false, icon: "SquareCheckImage" },
                { tag: "on", checked: true, changeColor: false, tick: true, icon: "SquareCheckImage" },
                { tag: "on, changeColor", checked: true, changeColor: true, tick: true, icon: "SquareCheckAltImage" },
            ]
        }
        function test_switchMarks(data) {
            const toggle = createTemporaryObject(switchComponent, root, { checked: data.checked })
            toggle.StyleClass.changeColor = data.changeColor
            compare(findChild(toggle, "tickMark").visible, data.tick)
            compare(findChild(toggle, "crossMark").visible, !data.tick)
            compare(findChild(toggle, "tickMark").icon, data.icon)
            verify(findChild(toggle, "crossMark").valid)
            verifyColour(findChild(toggle, "crossMark").color, toggle.foreground, "cross")
        }
        function test_switchPointerLooks_data() {
            return [
                { tag: "none", cls: StyleClass.NoHover, fill: "transparent", caption: "MainTextColor" },
                { tag: "hover", cls: StyleClass.Hover, fill: "AccentColor", caption: "MainTextColor" },
                { tag: "altHover", cls: StyleClass.AltHover, fill: "AltBackgroundHoverColor", caption: "MainTextColor" },
                { tag: "noBorderHover", cls: StyleClass.NoBorderHover, fill: "AltBackgroundHoverColor", caption: "MainTextColor" },
                { tag: "foregroundHover", cls: StyleClass.ForegroundHover, fill: "transparent", caption: "AccentColor" },
            ]
        }
        function test_switchPointerLooks(data) {
            const toggle = createTemporaryObject(switchComponent, root, { hoverClass: data.cls, checked: true })
            mouseMove(toggle, 5, 5)
            tryCompare(toggle, "hovered", true, testTimeouts.scaled(5000))
            verifyColour(findChild(toggle, "border").color, data.fill === "transparent" ? "transparent" : Theme[data.fill], "fill")
            verifyColour(findChild(toggle, "caption").color, Theme[data.caption], "caption")
            if (data.cls === StyleClass.Hover)
                compare(findChild(toggle, "tickMark").icon, "SquareCheckAltImage")
        }
        function test_switchLayoutAndDisabled() {
            const toggle = createTemporaryObject(switchComponent, root)
            // The mark's box lies 8 in (padding and margin) and the caption 11 after it.
            compare(findChild(toggle, "crossMark").mapToItem(toggle, 0, 0).x, 4 + 4 + 2)
            compare(findChild(toggle, "caption").leftPadding, toggle.indicator.width + 7)
            verify(toggle.implicitHeight >= 36)
            toggle.enabled = false
            compare(toggle.opacity, Theme.ThemeDisabledOpacity)
        }

        function test_radioStates() {
            const radio = createTemporaryObject(radioComponent, root)
            const square = findChild(radio, "border")
            compare(square.width, 18)
            compare(square.radius, 6)
            verifyColour(square.color, Theme.TertiaryBackgroundColor, "unchecked")
            verify(!findChild(radio, "checkMark").visible)
            verifyColour(square.border.color, Theme.MainBorderColor, "border")
            mouseMove(radio, 5, 5)
            tryCompare(radio, "hovered", true, testTimeouts.scaled(5000))
            verifyColour(square.border.color, Theme.SecondaryBorderColor, "pointer")
            mouseClick(radio, 5, 5)
            verify(radio.checked)
            verifyColour(square.color, Theme.AccentColor, "checked")
            verify(findChild(radio, "checkMark").visible)
            compare(findChild(radio, "caption").leftPadding, 24)
            radio.variant = ControlTheme.NoneTemplate
            verify(!square.visible)
            compare(findChild(radio, "caption").leftPadding, 4)
        }

        function test_tabLooks() {
            const tabs = createTemporaryObject(tabsComponent, root)
            const first = tabs.itemAt(0)
            const second = tabs.itemAt(1)
            compare(tabs.currentIndex, 0)
            verifyColour(findChild(first, "tabHeader").color, Theme.AccentColor, "selected")
            compare(findChild(first, "tabHeader").opacity, 1)
            verifyColour(findChild(second, "tabHeader").color, "#00ffffff", "at rest")
            compare(findChild(second, "tabHeader").opacity, 0.88)
            verifyColour(findChild(second, "tabText").color, Theme.PageTextFadedColor, "text")
            // On the accent fill the selected tab's text takes the accent's text colour.
            verifyColour(findChild(first, "tabText").color, Theme.AccentTextColor, "selected text")
            mouseMove(second, 5, 5)
            tryCompare(second, "hovered", true, testTimeouts.scaled(5000))
            verifyColour(findChild(second, "tabHeader").color, Theme.AltBackgroundHoverColor, "pointer")
            first.StyleClass.alt = true
            verifyColour(findChild(first, "tabHeader").color, Theme.SoftenColor, "alt selected")
            verifyColour(findChild(first, "tabText").color, Theme.PageTextFadedColor, "alt selected text")
            compare(findChild(first, "tabHeader").radius, 6)
            compare(findChild(first, "tabHeader").border.width, 1)
            tabs.itemAt(2).enabled = false
            compare(findChild(tabs.itemAt(2), "tabHeader").opacity, Theme.ThemeDisabledOpacity)
            compare(first.leftPadding, 14)
            compare(first.topPadding, 9)
        }
        function test_tabPlacement_data() {
            return [
                { tag: "top", placement: Qt.TopEdge, top: 4, left: 0, right: 0, bottom: 0, vertical: false },
                { tag: "bottom", placement: Qt.BottomEdge, top: 0, left: 0, right: 0, bottom: 4, vertical: false },
                { tag: "left", placement: Qt.LeftEdge, top: 0, left: 4, right: 0, bottom: 0, vertical: true },
                { tag: "right", placement: Qt.RightEdge, top: 0, left: 0, right: 4, bottom: 0, vertical: true },
            ]
        }
        function test_tabPlacement(data) {
            const tabs = createTemporaryObject(tabsComponent, root, { placement: data.placement, height: 200 })
            compare(tabs.topPadding, data.top)
            compare(tabs.leftPadding, data.left)
            compare(tabs.rightPadding, data.right)
            compare(tabs.bottomPadding, data.bottom)
            const strip = findChild(tabs, "strip")
            compare(strip.orientation, data.vertical ? ListView.Vertical : ListView.Horizontal)
            const second = tabs.itemAt(1)
            if (data.vertical) {
                compare(second.width, tabs.availableWidth)
                verify(second.y > tabs.itemAt(0).y)
            } else {
                verify(second.x > tabs.itemAt(0).x)
            }
            compare(findChild(second, "tabText").horizontalAlignment,
                    data.placement === Qt.RightEdge ? Text.AlignRight : Text.AlignLeft)
        }

        function test_separator() {
            const line = createTemporaryObject(separatorComponent, root, { width: 100 })
            const drawn = findChild(line, "line")
            compare(drawn.height, 1)
            compare(drawn.opacity, 0.64)
            verifyColour(drawn.color, Theme.MainBorderColor, "line")
            compare(line.implicitHeight, 5)
        }

        function test_windowLook() {
            const window = createTemporaryObject(windowComponent, root)
            verify((window.flags & Qt.FramelessWindowHint) !== 0)
            const fill = Theme.MenuBackgroundColor
            verifyColour(window.color, Qt.rgba(fill.r, fill.g, fill.b, 1), "solid fill")
            verifyColour(window.foreground, Theme.MainTextColor, "text")
        }

        function test_splitButtonHalves() {
            const split = createTemporaryObject(splitComponent, root)
            const primary = findChild(split, "primaryButton")
            const secondary = findChild(split, "secondaryButton")
            compare(secondary.width, 24)
            compare(primary.width, 195 - 24 - 1)
            compare(findChild(split, "separator").width, 1)
            verifyColour(findChild(split, "separator").color, Theme.MainBorderColor, "separator")
            compare(findChild(split, "caption").text, "Save")
            // Each half hides the corners and border of its cut side past its own edge.
            const primaryFace = findChild(primary, "face")
            const secondaryFace = findChild(secondary, "face")
            compare(primaryFace.x, 0)
            verify(primaryFace.width >= primary.width + 4)
            verify(secondaryFace.x <= -4)
            compare(secondaryFace.x + secondaryFace.width, secondary.width)
            compare(primaryFace.radius, 4)
            compare(primaryFace.border.width, 2)
            verify(findChild(split, "chevron").valid)
            compare(findChild(split, "chevron").icon, "ChevronDownGeometry")
            split.up = true
            compare(findChild(split, "chevron").icon, "ChevronUpGeometry")
        }
        function test_splitButtonActions() {
            const split = createTemporaryObject(splitComponent, root)
            mouseClick(findChild(split, "primaryButton"))
            compare(split.clicks, 1)
            mouseClick(findChild(split, "secondaryButton"))
            tryCompare(split.menu, "opened", true, testTimeouts.scaled(5000))
            compare(split.clicks, 1)
            // The menu opens below the button, left edges aligned.
            const menuTop = split.menu.contentItem.mapToItem(split, 0, 0)
            verify(menuTop.y >= split.height, "menu at " + menuTop.y)
            fuzzyCompare(split.menu.x, 0, 1)
            split.menu.close()
            // The primary half alone disabled: its click does nothing, the menu still opens.
            split.primaryEnabled = false
            mouseClick(findChild(split, "primaryButton"))
            compare(split.clicks, 1)
            compare(findChild(split, "caption").opacity, Theme.ThemeDisabledOpacity)
            mouseClick(findChild(split, "secondaryButton"))
            tryCompare(split.menu, "opened", true, testTimeouts.scaled(5000))
            split.menu.close()
            split.primaryEnabled = true
            split.enabled = false
            compare(split.opacity, Theme.ThemeDisabledOpacity)
        }
        function test_splitButtonCaptionCentred() {
            const split = createTemporaryObject(splitComponent, root)
            const caption = findChild(split, "caption")
            const primary = findChild(split, "primaryButton")
            compare(caption.horizontalAlignment, Text.AlignHCenter)
            const left = caption.mapToItem(primary, (caption.width - caption.contentWidth) / 2, 0).x
            const right = primary.width - left - caption.contentWidth
            fuzzyCompare(left, right, 1)
        }
        function test_splitButtonPointerLooks_data() {
            return [
                { tag: "none", cls: StyleClass.NoHover, primary: "own", secondary: "own", text: "MainTextColor" },
                { tag: "hover", cls: StyleClass.Hover, primary: "AccentColor", secondary: "SecondaryAccentColor", text: "SecondaryTextColor" },
                { tag: "altHover", cls: StyleClass.AltHover, primary: "AltBackgroundHoverColor", secondary: "AltBackgroundHoverColor", text: "MainTextColor" },
                { tag: "accentHover", cls: StyleClass.AccentHover, primary: "SecondaryAccentColor", secondary: "SecondaryAccentColor", text: "white" },
            ]
        }
        function test_splitButtonPointerLooks(data) {
            const split = createTemporaryObject(splitComponent, root, { hoverClass: data.cls })
            // Anywhere over the button lights both halves.
            mouseMove(findChild(split, "primaryButton"), 5, 5)
            tryCompare(split, "hovered", true, testTimeouts.scaled(5000))
            const colour = name => name === "own" ? "#ff103050" : Theme[name]
            verifyColour(findChild(findChild(split, "primaryButton"), "face").color, colour(data.primary), "primary")
            verifyColour(findChild(findChild(split, "secondaryButton"), "face").color, colour(data.secondary), "secondary")
            verifyColour(findChild(split, "caption").color, data.text === "white" ? "#ffffffff" : Theme[data.text], "caption")
        }

        function test_progressBar() {
            const bar = createTemporaryObject(progressComponent, root, { value: 20, showProgressText: true })
            compare(bar.width, 200)
            compare(bar.height, 16)
            compare(findChild(bar, "indicator").width, 80)
            compare(findChild(bar, "track").opacity, 0.2)
            verifyColour(findChild(bar, "track").color, Theme.AccentColor, "track")
            compare(findChild(bar, "progressText").text, "40%")
            verifyColour(findChild(bar, "progressText").color, Theme.MainTextColor, "text")
            // From the middle on the text stands on the accent fill.
            bar.value = 25
            verifyColour(findChild(bar, "progressText").color, Theme.AccentTextColor, "text on the fill")
            bar.indeterminate = true
            verifyColour(findChild(bar, "progressText").color, Theme.MainTextColor, "text while indeterminate")
            verify(!findChild(bar, "indicator").visible)
            verify(findChild(bar, "indeterminateIndicator").visible)
            // The sweeping block stays inside the track.
            verify(bar.contentItem.clip)
        }
    }
}
