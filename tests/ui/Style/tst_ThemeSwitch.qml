// Switching dark, light, glass and the accent colours recolours controls that are already open.
import QtQuick
import QtQuick.Controls
import QtTest
import Mervane.Ui

Item {
    id: root
    width: 400
    height: 300

    Button {
        id: button
        x: 10
        y: 10
        width: 80
        height: 30
        backgroundColor: Theme.MainButtonBackgroundColor
        StyleClass.hover: StyleClass.Hover
    }
    ScrollBar {
        id: bar
        x: 300
        height: 200
        orientation: Qt.Vertical
        variant: ControlTheme.MainScrollbar
        size: 0.5
    }
    Menu {
        id: menu
        MenuItem { text: "Entry" }
    }
    Component {
        id: popUpComponent
        AnimatedPopUp {
            Rectangle { width: 60; height: 30 }
        }
    }

    TestCase {
        name: "ThemeSwitch"
        when: windowShown

        function init() {
            mouseMove(root, 390, 290)
        }
        function cleanupTestCase() {
            ThemeSwitcher.setTheme(ThemeSwitcher.Dark)
            ThemeSwitcher.setAccentColors(3)
        }
        function verifyColour(actual, wanted, what) {
            verify(Qt.colorEqual(actual, wanted), what + ": " + actual + " is not " + wanted)
        }

        function test_switchRecoloursOpenControls() {
            menu.open()
            const face = findChild(button, "face")
            const strip = findChild(bar, "strip")
            const frame = findChild(menu, "menuFrame")
            verify(face && strip && frame)

            ThemeSwitcher.setTheme(ThemeSwitcher.Dark)
            verifyColour(face.color, "#cc252525", "dark button")
            verifyColour(strip.color, "#ff2b2b2b", "dark strip")
            verifyColour(frame.color, "#ff2b2b2b", "dark menu")

            ThemeSwitcher.setTheme(ThemeSwitcher.Light)
            verify(!Theme.isDark)
            verifyColour(face.color, "#ffffffff", "light button")
            verifyColour(strip.color, "#ffffffff", "light strip")
            verifyColour(frame.color, "#ffffffff", "light menu")

            ThemeSwitcher.setTheme(ThemeSwitcher.Glass)
            verify(Theme.glass)
            verifyColour(face.color, "#4d000000", "glass button")
            verifyColour(strip.color, "#cc464646", "glass strip")
            verifyColour(frame.color, "#ff464646", "glass menu")

            // Back to dark: no glass colour stays behind.
            ThemeSwitcher.setTheme(ThemeSwitcher.Dark)
            verify(!Theme.glass)
            verifyColour(face.color, "#cc252525", "dark again")
            verifyColour(frame.color, "#ff2b2b2b", "dark menu again")
            menu.close()
        }

        function test_popUpFrameFollowsTheThemeAndTheOverlayStays() {
            ThemeSwitcher.setTheme(ThemeSwitcher.Dark)
            const popUp = createTemporaryObject(popUpComponent, root)
            verifyColour(popUp.overlay.color, "#a8000000", "dark overlay")
            verifyColour(popUp.frame.color, "#cc2b2b2b", "dark frame")
            verifyColour(popUp.frame.border.color, "#ff3a3a3a", "dark frame border")
            compare(popUp.frame.radius, 8)
            ThemeSwitcher.setTheme(ThemeSwitcher.Light)
            verifyColour(popUp.overlay.color, "#a8000000", "light overlay")
            verifyColour(popUp.frame.color, "#ffffffff", "light frame")
            // The glass theme gives the frame the menus' background.
            ThemeSwitcher.setTheme(ThemeSwitcher.Glass)
            verifyColour(popUp.frame.color, "#6d5b5b5b", "glass frame")
            ThemeSwitcher.setTheme(ThemeSwitcher.Dark)
            popUp.animatedClosing(true)
        }

        function test_accentChangeReachesAButtonUnderThePointer() {
            ThemeSwitcher.setAccentColors(3)
            mouseMove(button, 10, 10)
            const face = findChild(button, "face")
            verifyColour(face.color, "#ffdb5b3d", "accent of set 3")
            ThemeSwitcher.setAccentColors(0)
            verifyColour(face.color, "#ff1a8cf0", "accent of set 0")
            verifyColour(ThemeSwitcher.accentColor(10), "#ff1ba1e2", "accent button of set 10")
            mouseMove(root, 390, 290)
        }
    }
}
