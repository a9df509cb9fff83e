// Check box, button spinner, date-time input frame, labels with text classes, link, expander, menu,
// pop-up, frame, items list, path icons and the draggable progress bar.
import QtQuick
import QtQuick.Controls
import QtTest
import Mervane.Ui

Item {
    id: root
    width: 500
    height: 400

    Component {
        id: checkComponent
        CheckBox {
            property int hoverClass: StyleClass.NoHover
            property bool alt: false
            x: 10
            y: 10
            text: "Quality"
            StyleClass.hover: hoverClass
            StyleClass.changeColor: alt
        }
    }
    Component {
        id: spinnerComponent
        ButtonSpinner {
            x: 10
            y: 10
            width: 120
            height: 30
        }
    }
    Component {
        id: dateFrameComponent
        DateTimeInputFrame {
            x: 10
            y: 10
            TextInput { text: "2024"; width: 40 }
        }
    }
    Component {
        id: labelComponent
        Label {
            property int classes: 0
            property int hoverClass: StyleClass.NoHover
            x: 10
            y: 10
            text: "Some text"
            StyleClass.text: classes
            StyleClass.hover: hoverClass
        }
    }
    Component {
        id: expanderComponent
        Expander {
            x: 10
            y: 10
            width: 200
            header: "More"
            Rectangle { width: 100; height: 50 }
        }
    }
    Component {
        id: menuComponent
        Menu {
            MenuItem { text: "One" }
        }
    }
    Component {
        id: popupComponent
        Popup {
            padding: 6
            Rectangle { implicitWidth: 40; implicitHeight: 20 }
        }
    }

    TestCase {
        name: "SmallControls"
        when: windowShown

        function cleanup() {
            mouseMove(root, 495, 395)
        }
        function verifyColour(actual, wanted, what) {
            verify(Qt.colorEqual(actual, wanted), what + ": " + actual + " is not " + wanted)
        }

        function test_checkGlyphs_data() {
            return [
                { tag: "checked", state: Qt.Checked, alt: false, icon: "SquareCheckImage" },
                { tag: "unchecked", state: Qt.Unchecked, alt: false, icon: "SquareXImage" },
                { tag: "indeterminate", state: Qt.PartiallyChecked, alt: false, icon: "SquareImage" },
                { tag: "checked alt", state: Qt.Checked, alt: true, icon: "SquareCheckAltImage" },
                { tag: "unchecked alt", state: Qt.Unchecked, alt: true, icon: "SquareXAltImage" },
                { tag: "indeterminate alt", state: Qt.PartiallyChecked, alt: true, icon: "SquareAltImage" },
            ]
        }
        function test_checkGlyphs(data) {
            const box = createTemporaryObject(checkComponent, root, { tristate: true, alt: data.alt })
            box.checkState = data.state
            const glyph = findChild(box, "glyph")
            compare(glyph.icon, data.icon)
            compare(glyph.width, 18)
            compare(box.indicator.width, 28)
        }

        // The secondary glyphs stay readable: white on the dark palette and on the accent fill under
        // the pointer, the text colour on the light palette's white pages.
        function test_checkGlyphColours_data() {
            return [
                { tag: "dark", dark: true, hover: StyleClass.NoHover, secondary: "SecondaryTextColor" },
                { tag: "light", dark: false, hover: StyleClass.NoHover, secondary: "MainTextColor" },
                { tag: "light, accent fill", dark: false, hover: StyleClass.Hover, secondary: "SecondaryTextColor" },
            ]
        }
        function test_checkGlyphColours(data) {
            const wasDark = Theme.isDark
            Theme.isDark = data.dark
            try {
                const box = createTemporaryObject(checkComponent, root, { alt: true, hoverClass: data.hover })
                mouseMove(box, 10, 10)
                tryCompare(box, "hovered", true, testTimeouts.scaled(5000))
                verifyColour(findChild(box, "glyph").secondaryColor, Theme[data.secondary], "glyph")
            } finally {
                Theme.isDark = wasDark
            }
        }

        function test_checkPointerLooks_data() {
            return [
                { tag: "hover", hover: StyleClass.Hover, frame: "AccentColor", border: "transparent",
                  pressedCaption: true },
                { tag: "altHover", hover: StyleClass.AltHover, frame: "AltBackgroundHoverColor",
                  border: "SecondaryBorderColor", pressedCaption: false },
                { tag: "noBorderHover", hover: StyleClass.NoBorderHover, frame: "AltBackgroundHoverColor",
                  border: "transparent", pressedCaption: true },
                { tag: "no class", hover: StyleClass.NoHover, frame: "transparent", border: "transparent",
                  pressedCaption: false },
            ]
        }
        function test_checkPointerLooks(data) {
            const box = createTemporaryObject(checkComponent, root, { hoverClass: data.hover })
            const frame = findChild(box, "frame")
            mouseMove(box, 5, 5)
            verifyColour(frame.color, data.frame === "transparent" ? "transparent" : Theme[data.frame], "frame")
            verifyColour(frame.border.color, data.border === "transparent" ? "transparent" : Theme[data.border],
                         "frame border")
            mousePress(box, 5, 5)
            const caption = findChild(box, "caption")
            verifyColour(caption.color, data.pressedCaption ? Theme.SecondaryAccentColor : "transparent", "caption")
            verifyColour(frame.color, data.frame === "transparent" ? "transparent" : Theme[data.frame],
                         "frame keeps its colour while pressed")
            mouseRelease(box, 5, 5)
            box.enabled = false
            compare(box.opacity, Theme.ThemeDisabledOpacity)
        }

        function test_spinnerFramePrecedence() {
            const spinner = createTemporaryObject(spinnerComponent, root)
            const frame = findChild(spinner, "frame")
            verifyColour(frame.border.color, Theme.MainBorderColor, "at rest")
            mouseMove(spinner, 10, 10)
            verifyColour(frame.border.color, Theme.SecondaryBorderColor, "under the pointer")
            spinner.forceActiveFocus()
            verifyColour(frame.border.color, Theme.AccentColor, "focused")
            spinner.error = true
            verifyColour(frame.border.color, Theme.ErrorBrush, "error wins")
            const panel = findChild(spinner, "spinnerPanel")
            compare(panel.x + panel.width, spinner.width - 1)
            spinner.buttonsOnLeft = true
            compare(panel.x, 1)
            spinner.showButtonSpinner = false
            verify(!panel.visible)
            compare(findChild(spinner, "content").width, spinner.width - 2)
        }

        function test_spinButtonsSignal() {
            const spinner = createTemporaryObject(spinnerComponent, root)
            const up = signalSpyComponent.createObject(root, { target: spinner, signalName: "spinUp" })
            mouseClick(findChild(spinner, "increaseButton"))
            compare(up.count, 1)
            compare(findChild(spinner, "increaseButton").StyleClass.hover, StyleClass.AltHover)
            up.destroy()
        }

        function test_dateFramePrecedence() {
            const frame = createTemporaryObject(dateFrameComponent, root)
            const border = findChild(frame, "border")
            verify(frame.width >= 180 + 5 && frame.height >= 35)
            compare(border.x, 5)
            compare(frame.font.pixelSize, 12)
            verifyColour(border.color, Theme.SecondaryBackgroundColor, "fill")
            verifyColour(border.border.color, Theme.MainBorderColor, "at rest")
            mouseMove(frame, 20, 10)
            verifyColour(border.border.color, Theme.SecondaryBorderColor, "under the pointer")
            frame.contentItem.children[0].children[0].forceActiveFocus()
            verifyColour(border.border.color, Theme.AccentColor, "focus inside wins over the pointer")
            frame.error = true
            verifyColour(border.border.color, Theme.ErrorBrush, "error wins over focus")
            frame.error = false
            frame.enabled = false
            verifyColour(border.border.color, Theme.MainBorderColor, "disabled keeps its own border")
            verifyColour(border.color, Theme.DisabledBackgroundColor, "disabled fill")
        }

        function test_labelClasses() {
            const txtBold = createTemporaryObject(labelComponent, root, { classes: StyleClass.Txt | StyleClass.Bold })
            compare(txtBold.font.pixelSize, 14)
            compare(txtBold.font.weight, Font.Bold)
            compare(txtBold.lineHeight, 18)
            compare(txtBold.wrapMode, Text.Wrap)
            compare(txtBold.elide, Text.ElideRight)
            verifyColour(txtBold.color, Theme.MainTextColor, "text")

            const txt = createTemporaryObject(labelComponent, root, { classes: StyleClass.Txt })
            compare(txt.font.pixelSize, 12)
            compare(txt.font.weight, Font.Medium)
            txt.enabled = false
            compare(txt.opacity, Theme.ThemeDisabledOpacity)
            const plain = createTemporaryObject(labelComponent, root)
            plain.enabled = false
            compare(plain.opacity, 1)

            const shadowed = createTemporaryObject(labelComponent, root, { classes: StyleClass.TxtShadow })
            verify(shadowed.background.visible)
            compare(shadowed.background.x, 5)
            compare(shadowed.background.y, 0)

            const hovering = createTemporaryObject(labelComponent, root, { hoverClass: StyleClass.Hover })
            mouseMove(hovering, 5, 5)
            verifyColour(hovering.color, Theme.AccentColor, "text under the pointer")
        }

        function test_expanderGlyphAngles_data() {
            return [
                { tag: "down", direction: Expander.ExpandDown, collapsed: 0, expanded: 90 },
                { tag: "up", direction: Expander.ExpandUp, collapsed: 0, expanded: -90 },
                { tag: "right", direction: Expander.ExpandRight, collapsed: 180, expanded: 0 },
                { tag: "left", direction: Expander.ExpandLeft, collapsed: 0, expanded: 180 },
            ]
        }
        function test_expanderGlyphAngles(data) {
            const expander = createTemporaryObject(expanderComponent, root, { expandDirection: data.direction })
            const glyph = findChild(expander, "glyph")
            const body = findChild(expander, "body")
            compare(glyph.rotation, data.collapsed)
            verify(!body.visible)
            mouseClick(findChild(expander, "header"))
            verify(expander.expanded)
            compare(glyph.rotation, data.expanded)
            verify(body.visible)
        }

        function test_expanderLayoutAndHover() {
            const expander = createTemporaryObject(expanderComponent, root, { expanded: true })
            const header = findChild(expander, "header")
            const body = findChild(expander, "body")
            compare(header.y, 0)
            compare(body.y, header.height)
            expander.expandDirection = Expander.ExpandUp
            compare(body.y, 0)
            compare(header.y + header.height, expander.height)
            mouseMove(header, 5, 5)
            verifyColour(findChild(expander, "headerBackground").color, Theme.AltBackgroundHoverColor, "hover")
            compare(findChild(expander, "glyph").icon, "ChevronDownImage")
        }

        // The header's text is made by a Loader inside the header: it must be there, wider than the
        // glyph's box alone.
        function test_expanderHeaderShowsItsText() {
            const expander = createTemporaryObject(expanderComponent, root)
            const header = findChild(expander, "header")
            tryVerify(() => header.contentItem.implicitWidth > 20, testTimeouts.scaled(1000), "the header's text was not made")
        }

        function test_menuFrameAndPopup() {
            const menu = createTemporaryObject(menuComponent, root)
            menu.open()
            const frame = findChild(menu, "menuFrame")
            // The context-menu colour, made opaque: a menu lies over the picture.
            const wanted = Theme.ContextMenuBackgroundColor
            verifyColour(frame.color, Qt.rgba(wanted.r, wanted.g, wanted.b, 1), "menu")
            verifyColour(frame.border.color, Theme.MainBorderColor, "menu border")
            compare(frame.radius, 8)
            compare(menu.leftPadding, 6)
            compare(menu.topPadding, 4)
            menu.close()

            const popup = createTemporaryObject(popupComponent, root)
            popup.open()
            compare(popup.width, 40 + 12)
            compare(popup.contentItem.x, 6)
            compare(popup.background.children.length, 0)
            popup.close()
        }

        function test_linkButton() {
            const link = createTemporaryObject(linkComponent, root)
            verify(link.font.underline)
            verifyColour(link.contentItem.color, Theme.MainTextColor, "link")
            link.enabled = false
            compare(link.opacity, Theme.ThemeDisabledOpacity)
        }

        function test_itemsListAndFrame() {
            const list = createTemporaryObject(itemsComponent, root)
            compare(list.contentItem.children.length, 3 + 1)
            const frame = createTemporaryObject(frameComponent, root)
            verifyColour(frame.background.border.color, Theme.MainBorderColor, "border style frame")
            compare(frame.background.border.width, 1)
        }

        function test_iconClasses() {
            const copy = createTemporaryObject(iconComponent, root, { iconClass: IconClasses.CopyPath })
            compare(copy.iconData, "CopyGeometry")
            compare(copy.width, 12)
            verifyColour(copy.foreground, Theme.MainTextColor, "icon")
            const large = createTemporaryObject(iconComponent, root, { iconClass: IconClasses.CopyPath, xl: true })
            compare(large.width, 15)
            compare(large.height, 15)
            const open = createTemporaryObject(iconComponent, root, { iconClass: IconClasses.OpenPath })
            compare(open.width, 15)
            compare(open.height, 12.14)
            verify(open.valid)
        }

        // The icon's colours per theme and hover class: a geometry in `foreground`, a drawn icon's
        // secondary parts readable on the light theme's white surfaces.
        function test_pathIconColours_data() {
            return [
                { tag: "dark", dark: true, hover: StyleClass.NoHover, pointer: false, fill: "MainTextColor", secondary: "SecondaryTextColor" },
                { tag: "light", dark: false, hover: StyleClass.NoHover, pointer: false, fill: "MainTextColor", secondary: "MainTextColor" },
                { tag: "pointer, no class", dark: true, hover: StyleClass.NoHover, pointer: true, fill: "MainTextColor", secondary: "SecondaryTextColor" },
                { tag: "pointer, icon hover", dark: true, hover: StyleClass.IconHover, pointer: true, fill: "AccentColor", secondary: "AccentColor" },
                { tag: "light, icon hover", dark: false, hover: StyleClass.IconHover, pointer: true, fill: "AccentColor", secondary: "AccentColor" },
            ]
        }
        function test_pathIconColours(data) {
            const wasDark = Theme.isDark
            Theme.isDark = data.dark
            try {
                const icon = createTemporaryObject(pathIconComponent, root, { iconImage: "SettingsImage" })
                icon.StyleClass.hover = data.hover
                if (data.pointer)
                    mouseMove(icon, 20, 20)
                tryCompare(icon, "hovered", data.pointer && data.hover === StyleClass.IconHover, testTimeouts.scaled(5000))
                const drawing = findChild(icon, "PART_ContentPresenter")
                verifyColour(drawing.color, Theme[data.fill], "fill")
                verifyColour(drawing.secondaryColor, Theme[data.secondary], "secondary")
            } finally {
                Theme.isDark = wasDark
            }
        }
        function test_pathIconBoxAndHover() {
            const icon = createTemporaryObject(pathIconComponent, root, { iconData: "CloseGeometry", foreground: "#ff00ff00" })
            const drawing = findChild(icon, "PART_ContentPresenter")
            verify(icon.valid)
            verify(!icon.drawn)
            compare(drawing.width, 40)
            compare(drawing.height, 40)
            verifyColour(drawing.color, "#ff00ff00", "own foreground")
            verifyColour(findChild(icon, "iconBackground").color, "#00ffffff", "hit area")
            // Without the class the icon leaves the pointer to what holds it.
            verify(!icon.hoverEnabled)
            // An icon without data draws nothing yet still turns under the pointer with the class.
            const empty = createTemporaryObject(pathIconComponent, root)
            empty.StyleClass.hover = StyleClass.IconHover
            verify(!empty.valid)
            mouseMove(empty, 2, 2)
            tryCompare(empty, "hovered", true, testTimeouts.scaled(5000))
            // A drawn icon offers its natural size.
            const drawn = createTemporaryObject(pathIconComponent, root, { iconImage: "SettingsImage" })
            verify(drawn.drawn)
            verify(drawn.implicitWidth > 0)
        }

        function test_progressBarThumb() {
            const bar = createTemporaryObject(progressComponent, root)
            const thumb = findChild(bar, "PART_Thumb")
            const track = findChild(bar, "PART_Track")
            compare(thumb.width, 16)
            compare(thumb.height, 16)
            compare(track.radius, 16)
            verifyColour(track.color, "#a4646464", "track")
            verifyColour(bar.color, Theme.SecondaryButtonBackgroundColor, "frame")
            // Its bottom 3 below the canvas's bottom edge, 4 inside its slot.
            compare(thumb.y + thumb.height, track.height - 4 + 3)
        }
    }

    Component {
        id: signalSpyComponent
        SignalSpy {}
    }
    Component {
        id: linkComponent
        HyperlinkButton {
            x: 10
            y: 10
            text: "example"
        }
    }
    Component {
        id: itemsComponent
        ItemsControl {
            model: 3
            delegate: Text {
                required property int index
                text: index
            }
        }
    }
    Component {
        id: frameComponent
        Frame {
            width: 50
            height: 50
            StyleClass.frame: StyleClass.BorderStyle
        }
    }
    Component {
        id: pathIconComponent
        PathIcon {
            x: 10
            y: 10
            width: 40
            height: 40
        }
    }
    Component {
        id: iconComponent
        IconPath {
            iconClass: IconClasses.NoIcon
        }
    }
    Component {
        id: progressComponent
        DraggableProgressBar {
            width: 200
            height: 40
            thumbFill: "red"
        }
    }
}
