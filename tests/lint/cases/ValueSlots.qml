// Assignments the lint refuses, each marked at its line's end with "lint:" and the start of the
// finding qmllint must give there; unmarked lines must give none. Null, or a value of another type,
// in a slot of a value type (sizes, colours, keys, margins), and a value of another type in a slot
// of a reference type, where null is allowed (it clears the slot).
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mervane.Ui

Item {
    id: root

    IconButton {
        iconWidth: null // lint: Cannot assign literal of type null to double
        iconHeight: Theme.MainTextColor // lint: Cannot assign binding of type QColor to double
        backgroundColor: Theme.ScrollBarThickness // lint: Cannot assign binding of type double to QColor
        iconImage: Theme.TextShadow // lint: Cannot assign binding of type mervane::ui::ThemeShadow to QString
    }
    TextIconButton {
        iconMargin: null // lint: Cannot assign literal of type null to mervane::ui::Thickness
        textMargin: Theme.AccentColor // lint: Cannot assign binding of type QColor to mervane::ui::Thickness
    }
    PathIcon {
        foreground: null // lint: Cannot assign literal of type null to QColor
        iconData: null // lint: Cannot assign literal of type null to QString
    }
    Slider {
        value: Theme.MainTextColor // lint: Cannot assign binding of type QColor to double
        barGradient: Theme.AccentColor // lint: Cannot assign binding of type QColor to QQuickGradient
    }
    Rectangle {
        border.width: null // lint: Cannot assign literal of type null to double
        opacity: Theme.TextShadow // lint: Cannot assign binding of type mervane::ui::ThemeShadow to double
        color: Theme.NoisyTexture // lint: Cannot assign binding of type mervane::ui::ThemeTexture to QColor
    }
    // Typed sources of the right types pass.
    Slider {
        barGradient: null
        backgroundColor: Theme.AltBackgroundColor
    }
    IconButton {
        iconWidth: Theme.ScrollBarThickness
        iconImage: root.visible ? "PinImage" : "UnPinImage"
    }
}
