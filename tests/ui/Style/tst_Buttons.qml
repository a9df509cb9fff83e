// The button look: each pointer-over class in each state, the active, focus-border and disabled
// looks, the frame classes, and the repeat button that shares the look.
import QtQuick
import QtQuick.Controls
import QtTest
import Mervane.Ui

Item {
    id: root
    width: 400
    height: 300

    Component {
        id: buttonComponent
        Button {
            property int hoverClass: StyleClass.NoHover
            property bool isActive: false
            property int frameClass: StyleClass.NoFrame
            x: 20
            y: 20
            width: 80
            height: 30
            text: "Go"
            backgroundColor: "#ff101010"
            borderColor: "#ff202020"
            borderWidth: 1
            foreground: "#ff303030"
            StyleClass.hover: hoverClass
            StyleClass.active: isActive
            StyleClass.frame: frameClass
        }
    }
    Component {
        id: framedComponent
        Button {
            property int frameClass: StyleClass.NoFrame
            text: "A wide enough caption"
            StyleClass.frame: frameClass
        }
    }
    Component {
        id: focusComponent
        Button {
            x: 20
            y: 80
            width: 200
            height: 40
            borderColor: "#ff202020"
            borderWidth: 0
            StyleClass.focusBorder: true
            TextInput {
                objectName: "field"
                anchors.fill: parent
                text: "search"
            }
        }
    }
    Component {
        id: repeatComponent
        RepeatButton {
            property int clicks: 0
            x: 20
            y: 20
            width: 60
            height: 30
            delay: 100
            repeatInterval: 30
            StyleClass.hover: StyleClass.Hover
            onClicked: clicks++
        }
    }

    TestCase {
        name: "Buttons"
        when: windowShown

        function cleanup() {
            mouseMove(root, 390, 290)
        }

        function expected(value, own) {
            return value === "own" ? own : Theme[value]
        }
        function verifyColour(actual, wanted, what) {
            verify(Qt.colorEqual(actual, wanted), what + ": " + actual + " is not " + wanted)
        }

        function test_pointerLooks_data() {
            return [
                { tag: "rest", hover: StyleClass.Hover, pointer: false, press: false, active: false,
                  bg: "own", border: "own", fg: "own" },
                { tag: "hover", hover: StyleClass.Hover, pointer: true, press: false, active: false,
                  bg: "AccentColor", border: "AccentColor", fg: "AccentTextColor" },
                { tag: "accentHover", hover: StyleClass.AccentHover, pointer: true, press: false, active: false,
                  bg: "SecondaryAccentColor", border: "SecondaryAccentColor", fg: "SecondaryAccentTextColor" },
                { tag: "errorHover", hover: StyleClass.ErrorHover, pointer: true, press: false, active: false,
                  bg: "ErrorColor", border: "own", fg: "SecondaryTextColor" },
                { tag: "altHover", hover: StyleClass.AltHover, pointer: true, press: false, active: false,
                  bg: "AltBackgroundHoverColor", border: "SecondaryBorderColor", fg: "own" },
                { tag: "noBorderHover", hover: StyleClass.NoBorderHover, pointer: true, press: false, active: false,
                  bg: "BackgroundHoverColor", border: "own", fg: "own" },
                { tag: "noBorderHoverAlt", hover: StyleClass.NoBorderHoverAlt, pointer: true, press: false,
                  active: false, bg: "SecondaryAccentColor", border: "own", fg: "SecondaryAccentTextColor" },
                { tag: "foregroundHover", hover: StyleClass.ForegroundHover, pointer: true, press: false,
                  active: false, bg: "own", border: "own", fg: "AccentColor" },
                { tag: "foregroundHoverAlt", hover: StyleClass.ForegroundHoverAlt, pointer: true, press: false,
                  active: false, bg: "AltBackgroundHoverColor", border: "own", fg: "PageTextColor" },
                { tag: "noAnimHover", hover: StyleClass.NoAnimHover, pointer: true, press: false, active: false,
                  bg: "AccentColor", border: "own", fg: "AccentTextColor" },
                { tag: "no class under the pointer", hover: StyleClass.NoHover, pointer: true, press: true,
                  active: false, bg: "own", border: "own", fg: "own" },
                { tag: "hover pressed", hover: StyleClass.Hover, pointer: true, press: true, active: false,
                  bg: "SecondaryAccentColor", border: "AccentColor", fg: "SecondaryAccentTextColor" },
                { tag: "altHover pressed", hover: StyleClass.AltHover, pointer: true, press: true, active: false,
                  bg: "AltBackgroundHoverColor", border: "SecondaryBorderColor", fg: "own" },
                { tag: "active", hover: StyleClass.NoHover, pointer: false, press: false, active: true,
                  bg: "SecondaryAccentColor", border: "SecondaryAccentColor", fg: "SecondaryAccentTextColor" },
                { tag: "active hover pressed", hover: StyleClass.Hover, pointer: true, press: true, active: true,
                  bg: "SecondaryAccentColor", border: "SecondaryAccentColor", fg: "SecondaryAccentTextColor" },
            ]
        }
        function test_pointerLooks(data) {
            const button = createTemporaryObject(buttonComponent, root,
                                                 { hoverClass: data.hover, isActive: data.active })
            verify(button)
            if (data.pointer)
                mouseMove(button, 10, 10)
            if (data.press)
                mousePress(button, 10, 10)
            const face = findChild(button, "face")
            verify(face)
            verifyColour(face.color, expected(data.bg, "#ff101010"), "background")
            verifyColour(face.border.color, expected(data.border, "#ff202020"), "border")
            verifyColour(button.contentItem.color, expected(data.fg, "#ff303030"), "text")
            if (data.press)
                mouseRelease(button, 10, 10)
        }

        function test_classSwitchedUnderThePointerTakesEffectAtOnce() {
            const button = createTemporaryObject(buttonComponent, root, { hoverClass: StyleClass.AltHover })
            mouseMove(button, 10, 10)
            const face = findChild(button, "face")
            verifyColour(face.color, Theme.AltBackgroundHoverColor, "alt hover")
            button.hoverClass = StyleClass.Hover
            verifyColour(face.color, Theme.AccentColor, "hover")
        }

        function test_disabledIsHalfOpaqueAndButtonsTakeNoFocus() {
            const button = createTemporaryObject(buttonComponent, root)
            compare(button.opacity, 1)
            button.enabled = false
            compare(button.opacity, Theme.ThemeDisabledOpacity)
            compare(button.focusPolicy, Qt.NoFocus)
            compare(button.ToolTip.delay, 900)
        }

        function test_frameClasses_data() {
            return [
                { tag: "ButtonBorder", frame: StyleClass.ButtonBorder, width: 147, height: 40, radius: 4,
                  bg: "MainButtonBackgroundColor", border: "OuterBorderColor", borderWidth: 1, left: 0 },
                { tag: "BorderStyle", frame: StyleClass.BorderStyle, width: 37 + 7, height: 35, radius: 2,
                  bg: "transparent", border: "MainBorderColor", borderWidth: 1, left: 7 },
                { tag: "MainBtn", frame: StyleClass.MainBtn, width: -1, height: 35, radius: 0,
                  bg: "SecondaryBackgroundColor", border: "transparent", borderWidth: 0, left: 0 },
                // Together the later class wins where both set a value: sized to its text, framed.
                { tag: "BorderStyle and MainBtn", frame: StyleClass.BorderStyleMainBtn, width: -1,
                  height: 35, radius: 2, bg: "SecondaryBackgroundColor", border: "MainBorderColor", borderWidth: 1,
                  left: 7 },
                { tag: "ButtonBorder and MainBtn", frame: StyleClass.ButtonBorder | StyleClass.MainBtn, width: -1,
                  height: 35, radius: 4, bg: "SecondaryBackgroundColor", border: "OuterBorderColor", borderWidth: 1,
                  left: 0 },
            ]
        }
        function test_frameClasses(data) {
            const button = createTemporaryObject(framedComponent, root, { frameClass: data.frame })
            if (data.width > 0)
                compare(button.width, data.width)
            else
                compare(button.width, button.contentItem.implicitWidth + 20 + data.left,
                        "as wide as the text and 10 each side")
            compare(button.height, data.height)
            compare(button.radius, data.radius)
            compare(button.background.x, data.left)
            const face = findChild(button, "face")
            verifyColour(face.color, data.bg === "transparent" ? "transparent" : Theme[data.bg], "background")
            verifyColour(face.border.color, data.border === "transparent" ? "transparent" : Theme[data.border],
                         "border")
            compare(face.border.width, data.borderWidth)
        }

        function test_focusBorderWhileTheFocusIsInside() {
            const button = createTemporaryObject(focusComponent, root)
            const face = findChild(button, "face")
            compare(face.border.width, 0)
            findChild(button, "field").forceActiveFocus()
            verifyColour(face.border.color, Theme.AccentColor, "accent border")
            compare(face.border.width, 1)
            findChild(button, "field").focus = false
            compare(face.border.width, 0)
        }

        function test_repeatButtonSharesTheLookAndRepeats() {
            const button = createTemporaryObject(repeatComponent, root)
            mouseMove(button, 10, 10)
            verifyColour(findChild(button, "face").color, Theme.AccentColor, "hover look")
            mousePress(button, 10, 10)
            tryVerify(() => button.clicks >= 3, testTimeouts.scaled(2000))
            mouseRelease(button, 10, 10)
        }
    }
}
