// What an assignment does where the kind of its value is known only when it runs: the icon keys of
// the icon slots (a drawn-icon slot takes only a drawn icon, a geometry slot only a geometry, an
// unknown or cleared key leaves the style's default with no icon from before), a binding that binds,
// null clearing a reference slot and refused by a value slot, a theme entry returning to its palette
// value when its override goes, an equal duration that tells nothing, and the page texture whose
// value is an image in one look and a colour in the other.
import QtQuick
import QtQuick.Controls
import QtTest
import Mervane.Ui

Item {
    id: root
    width: 400
    height: 300

    property bool flag: false

    Component {
        id: iconButtonComponent
        IconButton {
            iconWidth: 16
            iconHeight: 16
        }
    }
    Component {
        id: textIconButtonComponent
        TextIconButton {
            iconWidth: 16
            iconHeight: 16
            text: "Label"
        }
    }
    Component {
        id: pathIconComponent
        PathIcon {
            width: 16
            height: 16
        }
    }
    Component {
        id: vectorIconComponent
        VectorIcon {
            width: 16
            height: 16
        }
    }
    Component {
        id: boundButtonComponent
        IconButton {
            iconWidth: 16
            iconHeight: 16
            iconImage: root.flag ? "PinImage" : "UnPinImage"
        }
    }
    Component {
        id: sliderComponent
        Slider {
            width: 200
            variant: ControlTheme.SetBg
            backgroundColor: "#ff204060"
        }
    }
    Component {
        id: gradientComponent
        Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: "red" }
            GradientStop { position: 1; color: "blue" }
        }
    }
    Component {
        id: textureComponent
        NoisyTextureFill {
            width: 50
            height: 50
        }
    }
    Component {
        id: accentComponent
        Rectangle {
            color: Theme.AccentColor
        }
    }
    SignalSpy {
        id: durationSpy
        target: Theme
        signalName: "ButtonHoverAnimationDurationChanged"
    }

    TestCase {
        name: "TypedAssignments"
        when: windowShown

        property bool wasDark: true

        function init() {
            wasDark = Theme.isDark
        }
        function cleanup() {
            Theme.clearOverride("AccentColor")
            Theme.clearOverride("ButtonHoverAnimationDuration")
            Theme.isDark = wasDark
            root.flag = false
        }

        // The item that draws an icon control's icon.
        function drawing(control) {
            return findChild(control, control instanceof PathIcon ? "PART_ContentPresenter" : "icon")
        }

        // One row per rule, for every control with the two icon slots.
        function test_iconSlots_data() {
            const rows = [
                { rule: "drawn slot, drawn icon", iconImage: "PinImage", iconData: "", shown: "PinImage", drawn: true },
                { rule: "drawn slot, geometry", iconImage: "CloseGeometry", iconData: "", shown: "", drawn: false },
                { rule: "drawn slot, unknown key", iconImage: "PinImagee", iconData: "", shown: "", drawn: false },
                { rule: "geometry slot, geometry", iconImage: "", iconData: "CloseGeometry", shown: "CloseGeometry", drawn: false },
                { rule: "geometry slot, drawn icon", iconImage: "", iconData: "PinImage", shown: "", drawn: false },
                { rule: "geometry slot, unknown key", iconImage: "", iconData: "CloseGeometryy", shown: "", drawn: false },
                { rule: "unusable drawn icon, the geometry shows", iconImage: "NoSuchImage", iconData: "CloseGeometry", shown: "CloseGeometry", drawn: false },
                { rule: "a drawn icon wins", iconImage: "PinImage", iconData: "CloseGeometry", shown: "PinImage", drawn: true },
            ]
            const controls = [
                { name: "IconButton", component: iconButtonComponent },
                { name: "TextIconButton", component: textIconButtonComponent },
                { name: "PathIcon", component: pathIconComponent },
            ]
            const data = []
            for (const control of controls) {
                for (const row of rows) {
                    data.push({ tag: control.name + ": " + row.rule, component: control.component,
                                iconImage: row.iconImage, iconData: row.iconData, shown: row.shown, drawn: row.drawn })
                }
            }
            return data
        }
        function test_iconSlots(data) {
            const control = createTemporaryObject(data.component, root,
                                                  { iconImage: data.iconImage, iconData: data.iconData })
            verify(control)
            const icon = drawing(control)
            verify(icon)
            compare(icon.icon, data.shown)
            compare(icon.valid, data.shown.length > 0)
            compare(icon.drawn, data.drawn)
            compare(control.iconChoice.present, data.shown.length > 0)
        }

        // A slot of one kind drawn directly: the other kind and unknown keys show nothing.
        function test_vectorIconKinds_data() {
            return [
                { tag: "either kind, drawn icon", kind: VectorIcon.AnyKind, key: "SearchImage", valid: true, drawn: true },
                { tag: "either kind, geometry", kind: VectorIcon.AnyKind, key: "CopyGeometry", valid: true, drawn: false },
                { tag: "drawn kind, drawn icon", kind: VectorIcon.DrawnIcon, key: "SearchImage", valid: true, drawn: true },
                { tag: "drawn kind, geometry", kind: VectorIcon.DrawnIcon, key: "CopyGeometry", valid: false, drawn: false },
                { tag: "geometry kind, geometry", kind: VectorIcon.Geometry, key: "CopyGeometry", valid: true, drawn: false },
                { tag: "geometry kind, drawn icon", kind: VectorIcon.Geometry, key: "SearchImage", valid: false, drawn: false },
                { tag: "unknown key", kind: VectorIcon.AnyKind, key: "SearchImag", valid: false, drawn: false },
            ]
        }
        function test_vectorIconKinds(data) {
            const icon = createTemporaryObject(vectorIconComponent, root, { kind: data.kind, icon: data.key })
            compare(icon.valid, data.valid)
            compare(icon.drawn, data.drawn)
            // Only a drawn icon offers a size of its own.
            compare(icon.implicitWidth > 0, data.drawn)
            // The kind set after the key decides too.
            const late = createTemporaryObject(vectorIconComponent, root, { icon: data.key })
            late.kind = data.kind
            compare(late.valid, data.valid)
        }

        // Replacing a key with an unknown one or none leaves nothing of the icon before.
        function test_noStaleIcon_data() {
            return [
                { tag: "unknown drawn icon", iconImage: "NoSuchImage" },
                { tag: "no key", iconImage: "" },
                { tag: "a geometry in the drawn slot", iconImage: "CloseGeometry" },
            ]
        }
        function test_noStaleIcon(data) {
            const button = createTemporaryObject(iconButtonComponent, root, { iconImage: "PinImage" })
            const icon = drawing(button)
            compare(icon.icon, "PinImage")
            verify(icon.visible)
            button.iconImage = data.iconImage
            compare(icon.icon, "")
            verify(!icon.valid)
            verify(!icon.visible)
            compare(icon.implicitWidth, 0)
            // The same for a drawing of one kind.
            const direct = createTemporaryObject(vectorIconComponent, root, { kind: VectorIcon.DrawnIcon, icon: "SearchImage" })
            verify(direct.valid)
            direct.icon = data.iconImage
            verify(!direct.valid)
            compare(direct.implicitWidth, 0)
        }

        // A binding binds, declared or assigned when it runs; the slot holds the key, never the binding.
        function test_bindingBinds() {
            const button = createTemporaryObject(boundButtonComponent, root)
            compare(drawing(button).icon, "UnPinImage")
            root.flag = true
            compare(drawing(button).icon, "PinImage")
            button.iconData = Qt.binding(() => root.flag ? "CloseGeometry" : "CopyGeometry")
            compare(typeof button.iconData, "string")
            compare(button.iconData, "CloseGeometry")
            root.flag = false
            compare(button.iconData, "CopyGeometry")
            compare(drawing(button).icon, "UnPinImage")
            // A key assigned over the binding ends it.
            button.iconImage = "SortAscImage"
            root.flag = true
            compare(drawing(button).icon, "SortAscImage")
        }

        // Null in a reference slot clears it: the effects slider's bar goes back to its colour.
        function test_nullClearsAReferenceSlot() {
            const slider = createTemporaryObject(sliderComponent, root)
            const bar = findChild(slider, "bar")
            const gradient = createTemporaryObject(gradientComponent, root)
            slider.barGradient = gradient
            compare(bar.gradient, gradient)
            slider.barGradient = null
            compare(bar.gradient, null)
            verify(Qt.colorEqual(bar.color, "#ff204060"))
        }

        // A value slot refuses null and values of another type and keeps what it had (the lint
        // refuses the same assignments written in a view).
        function test_valueSlotsRefuseNull_data() {
            return [
                { tag: "size", property: "iconWidth", kept: 16, wrong: null },
                { tag: "colour", property: "backgroundColor", kept: "#00000000", wrong: null },
                { tag: "size from a shadow", property: "iconWidth", kept: 16, wrong: Theme.TextShadow },
            ]
        }
        function test_valueSlotsRefuseNull(data) {
            const button = createTemporaryObject(iconButtonComponent, root)
            const before = button[data.property]
            let refused = false
            try {
                button[data.property] = data.wrong
            } catch (error) {
                refused = true
            }
            verify(refused, "assigning " + data.wrong + " to " + data.property + " was not refused")
            compare(button[data.property], before)
        }

        // A theme entry whose override is removed gives its palette value again, and what binds it
        // follows (the style's value applies again).
        function test_clearingAnOverrideRestoresThePalette() {
            const palette = Theme.AccentColor
            const rectangle = createTemporaryObject(accentComponent, root)
            Theme.AccentColor = "#ff123456"
            verify(Qt.colorEqual(rectangle.color, "#ff123456"))
            Theme.clearOverride("AccentColor")
            verify(Qt.colorEqual(Theme.AccentColor, palette))
            verify(Qt.colorEqual(rectangle.color, palette))
        }

        // The hover animations' duration: writing the value it has tells nobody; another value does.
        function test_equalDurationTellsNothing() {
            durationSpy.clear()
            const duration = Theme.ButtonHoverAnimationDuration
            compare(duration, 250)
            Theme.ButtonHoverAnimationDuration = duration
            compare(durationSpy.count, 0)
            Theme.ButtonHoverAnimationDuration = 300
            compare(durationSpy.count, 1)
            compare(Theme.ButtonHoverAnimationDuration, 300)
        }

        // The page texture is an image in the dark look and a colour in the light one; the fill
        // shows only the one it has, nothing of the other.
        function test_textureOfEachLook() {
            const fill = createTemporaryObject(textureComponent, root)
            const image = fill.children[0]
            verify(Theme.NoisyTexture.tiled)
            verify(image.visible)
            compare(image.source, Theme.NoisyTexture.source)
            verify(Qt.colorEqual(fill.color, "transparent"))
            Theme.isDark = false
            verify(!Theme.NoisyTexture.tiled)
            verify(!image.visible)
            compare(image.source.toString(), "")
            verify(Qt.colorEqual(fill.color, "#17ffffff"))
            Theme.isDark = true
            verify(image.visible)
            verify(Qt.colorEqual(fill.color, "transparent"))
        }
    }
}
