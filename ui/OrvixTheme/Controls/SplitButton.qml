pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Mervane.Ui

// SplitButton: a primary half that runs the button's action (clicked()) and a chevron half that opens
// `menu` below the button, with a line of 1 in the main border colour between them. Its own colours
// show at rest: backgroundColor, borderColor, borderWidth, radius, foreground (the primary half loses
// its right corners and border, the chevron half its left ones). Both halves are at least 24 wide;
// the primary half takes the rest of a button given a width. With the pointer anywhere over it, both
// halves take the look of StyleClass.hover: Hover (accent and secondary accent, secondary text),
// AltHover (hover background, secondary border) or AccentHover (secondary accent, white text).
// `up` turns the chevron up (secondary text under the pointer) and opens `menu` above the button.
// `iconKey` (a key of the icon set, drawn `iconSize` square) shows before the text, both from the
// left as in a menu's rows; a caption alone is centred. The halves take no focus; the button does:
// Space and Enter press the primary half, Alt+Down, Alt+Up and F4 open the menu.
// Disabled: half opacity; `primaryEnabled` false disables the primary half alone (its caption at
// half opacity), the chevron half still opens the menu.
// Assistive tools read a push button named by the text (disabled while the primary half is), and
// inside it the chevron half, a menu button named `menuName` (the menu's title, else the text).
T.Control {
    id: control

    property string text
    property color backgroundColor: "transparent"
    property color borderColor: "transparent"
    property real borderWidth: 0
    property real radius: 0
    property color foreground: Theme.MainTextColor
    property bool up: false
    property string iconKey
    property real iconSize: 20
    property T.Menu menu: null
    property bool primaryEnabled: true
    property string menuName: menu && menu.title.length > 0 ? menu.title : text
    readonly property int hoverClass: control.StyleClass.hover
    readonly property bool pointer: control.hovered

    signal clicked()

    implicitWidth: primary.implicitWidth + 1 + secondary.implicitWidth
    implicitHeight: Math.max(primary.implicitHeight, 24)
    // Around the primary half's content; the halves themselves fill the button.
    property real contentPadding: 4
    hoverEnabled: true
    focusPolicy: Qt.TabFocus
    // Assistive tools see a push button, named by its text, that they press as the primary half is
    // pressed; the focus frame shows while it has the keyboard focus from Tab. A plain Control reads
    // as no role of its own, and Qt gives it that again when assistive tools start: the role is put
    // back.
    Accessible.role: Accessible.Button
    Accessible.onRoleChanged: if (Accessible.role !== Accessible.Button) Accessible.role = Accessible.Button
    Accessible.name: AccessText.displayText(control.text)
    Accessible.onPressAction: if (control.primaryEnabled) control.clicked()
    opacity: enabled ? 1 : Theme.ThemeDisabledOpacity

    function halfFace(isPrimary: bool): color {
        if (!control.pointer)
            return control.backgroundColor
        switch (control.hoverClass) {
        case StyleClass.AccentHover: return Theme.SecondaryAccentColor
        case StyleClass.AltHover: return Theme.AltBackgroundHoverColor
        case StyleClass.Hover: return isPrimary ? Theme.AccentColor : Theme.SecondaryAccentColor
        default: return control.backgroundColor
        }
    }
    function halfEdge(isPrimary: bool): color {
        if (!control.pointer)
            return control.borderColor
        switch (control.hoverClass) {
        case StyleClass.AccentHover: return Theme.SecondaryAccentColor
        case StyleClass.AltHover: return Theme.SecondaryBorderColor
        case StyleClass.Hover: return isPrimary ? Theme.AccentColor : Theme.SecondaryAccentColor
        default: return control.borderColor
        }
    }
    readonly property color shownForeground: !control.pointer ? control.foreground
                                           : control.hoverClass === StyleClass.AccentHover ? "#ffffffff"
                                           : control.hoverClass === StyleClass.Hover ? Theme.SecondaryTextColor
                                           : control.foreground

    function openMenu() {
        if (control.menu)
            control.menu.popup(control, 0, control.up ? -control.menu.implicitHeight : control.height);
    }

    Keys.onSpacePressed: if (control.primaryEnabled) control.clicked()
    Keys.onReturnPressed: if (control.primaryEnabled) control.clicked()
    Keys.onPressed: event => {
        const opens = event.key === Qt.Key_F4 && event.modifiers === Qt.NoModifier
                || (event.key === Qt.Key_Down || event.key === Qt.Key_Up) && event.modifiers === Qt.AltModifier;
        if (opens && control.menu) {
            control.openMenu();
            event.accepted = true;
        }
    }

    padding: 0

    FocusFramePart {
        control: control
        radius: control.radius
    }
    contentItem: Item {
        implicitWidth: control.implicitWidth
        implicitHeight: control.implicitHeight

        SplitButtonHalfPart {
            id: primary
            objectName: "primaryButton"
            leftHalf: true
            width: parent.width - secondary.width - 1
            height: parent.height
            padding: control.contentPadding
            faceColor: control.halfFace(true)
            edgeColor: control.halfEdge(true)
            edgeWidth: control.borderWidth
            radius: control.radius
            enabled: control.primaryEnabled
            onClicked: control.clicked()
            contentItem: Item {
                id: captionBox

                implicitWidth: captionRow.implicitWidth
                implicitHeight: captionRow.implicitHeight

                Row {
                    id: captionRow

                    x: control.iconKey.length > 0 ? 0 : Math.max(0, (captionBox.width - width) / 2)
                    height: captionBox.height
                    spacing: 10

                    VectorIcon {
                        objectName: "icon"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: control.iconKey.length > 0
                        width: control.iconSize
                        height: control.iconSize
                        icon: control.iconKey
                        color: control.pointer ? Theme.SecondaryTextColor : Theme.IconColor
                        secondaryColor: control.pointer ? Theme.SecondaryTextColor : Theme.IconSecondaryColor
                    }
                    Text {
                        objectName: "caption"
                        width: Math.max(0, Math.min(implicitWidth, captionBox.width - x))
                        height: parent.height
                        text: AccessText.displayText(control.text)
                        font: control.font
                        color: control.shownForeground
                        opacity: control.primaryEnabled ? 1 : Theme.ThemeDisabledOpacity
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                }
            }
        }
        // A press on the disabled primary half does nothing (it does not reach what lies below it,
        // such as a window's move area).
        MouseArea {
            anchors.fill: primary
            enabled: !control.primaryEnabled
            acceptedButtons: Qt.AllButtons
        }
        Rectangle {
            objectName: "separator"
            x: primary.width
            width: 1
            height: parent.height
            color: Theme.MainBorderColor
        }
        SplitButtonHalfPart {
            id: secondary
            objectName: "secondaryButton"
            leftHalf: false
            x: parent.width - width
            width: implicitWidth
            height: parent.height
            padding: 0
            faceColor: control.halfFace(false)
            edgeColor: control.halfEdge(false)
            edgeWidth: control.borderWidth
            radius: control.radius
            // Read as a menu button of its own (the primary half is the split button itself); a
            // button's role comes back when assistive tools start, so the menu button's is put back.
            Accessible.ignored: !control.menu
            Accessible.role: Accessible.ButtonMenu
            Accessible.onRoleChanged: if (Accessible.role !== Accessible.ButtonMenu) Accessible.role = Accessible.ButtonMenu
            Accessible.name: AccessText.displayText(control.menuName)
            onClicked: control.openMenu()
            contentItem: Item {
                implicitWidth: 24
                VectorIcon {
                    objectName: "chevron"
                    kind: VectorIcon.Geometry
                    anchors.centerIn: parent
                    width: 12
                    height: 12
                    icon: control.up ? "ChevronUpGeometry" : "ChevronDownGeometry"
                    color: control.up && control.pointer ? Theme.SecondaryTextColor : control.shownForeground
                }
            }
        }
    }
}
