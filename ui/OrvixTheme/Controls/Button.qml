pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Mervane.Ui

// Every Button (and the program's buttons built on it). At rest it shows its own colours only:
//   backgroundColor, borderColor, borderWidth, radius, foreground
// (the frame class, StyleClass.frame, gives them defaults); topLeftRadius, topRightRadius,
// bottomRightRadius and bottomLeftRadius round single corners (each `radius` unless set). Under the pointer, pressed, active, with
// the focus border and disabled it takes the looks of its classes (see StyleClass and ButtonLook).
// It shows its tooltip after 900 ms. In a tool window Tab reaches it and the focus frame
// (FocusFramePart) shows while it has the keyboard focus; assistive tools read its text, else its
// tooltip.
T.Button {
    id: control

    readonly property FrameLook frameLook: FrameLook {
        frame: control.StyleClass.frame
    }
    property color backgroundColor: frameLook.background
    property color borderColor: frameLook.border
    property real borderWidth: frameLook.borderWidth
    property real radius: frameLook.radius
    property real topLeftRadius: radius
    property real topRightRadius: radius
    property real bottomRightRadius: radius
    property real bottomLeftRadius: radius
    property color foreground: Theme.MainTextColor
    readonly property ButtonLook look: ButtonLook {
        hoverClass: control.StyleClass.hover
        hovered: control.hovered
        pressed: control.pressed
        active: control.StyleClass.active
        focusClass: control.StyleClass.focusBorder
        focusWithin: control.StyleClass.focusBorder && FocusWithin.contains(control, control.Window.activeFocusItem)
        background: control.backgroundColor
        border: control.borderColor
        borderWidth: control.borderWidth
        foreground: control.foreground
    }

    // Tab reaches it in a tool window (an ApplicationWindow); in the main window, whose keys are the
    // key bindings, it takes no focus.
    focusPolicy: control.T.ApplicationWindow.window ? Qt.TabFocus : Qt.NoFocus
    // Assistive tools read the text it shows, else its tooltip.
    Accessible.name: text.length > 0 ? text : T.ToolTip.text
    hoverEnabled: true
    opacity: enabled ? 1 : Theme.ThemeDisabledOpacity
    T.ToolTip.delay: 900
    padding: frameLook.padding >= 0 ? frameLook.padding : 0
    leftInset: frameLook.leftSpace
    leftPadding: leftInset + (frameLook.padding >= 0 ? frameLook.padding : 0)
    implicitWidth: isNaN(frameLook.width)
                   ? Math.max(implicitBackgroundWidth + leftInset + rightInset,
                              implicitContentWidth + leftPadding + rightPadding)
                   : frameLook.width + frameLook.leftSpace
    implicitHeight: isNaN(frameLook.height)
                    ? Math.max(implicitBackgroundHeight + topInset + bottomInset,
                               implicitContentHeight + topPadding + bottomPadding)
                    : frameLook.height

    contentItem: Text {
        text: control.text
        font: control.font
        color: control.look.shownForeground
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
    FocusFramePart {
        control: control
        radius: control.radius
    }
    background: ButtonFacePart {
        look: control.look
        frame: control.frameLook
        radius: control.radius
        topLeftRadius: control.topLeftRadius
        topRightRadius: control.topRightRadius
        bottomRightRadius: control.bottomRightRadius
        bottomLeftRadius: control.bottomLeftRadius
    }
}
