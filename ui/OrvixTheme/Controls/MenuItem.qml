pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Mervane.Ui

// Every MenuItem, in the look its menu hands down (a MainBg menu) or its own `variant`:
//   ControlTheme.Default  a context-menu row: icon or tick/dot, header, key text and sub-menu arrow;
//                         the highlighted row fills with the accent colour, the first and last rows
//                         of a menu round their outer corners by 6 (a sole row, or an end row with
//                         StyleClass.noCornerRadius, stays square)
//   ControlTheme.MainBg   the same row on the secondary background, square wherever it stands
//   ControlTheme.Slim     only the header: never highlighted, ticked, dimmed or given an arrow
// StyleClass.active fills the row with the secondary accent whether highlighted or not;
// StyleClass.noHover turns the highlight off. `keyText` (the action's shortcut by default) shows in
// the key column. A header with an ampersand mnemonic draws without it (AccessText).
T.MenuItem {
    id: control

    property int variant: control.menu && control.menu.variant === ControlTheme.MainBg ? ControlTheme.MainBg
                                                                                      : ControlTheme.Default
    readonly property bool slim: variant === ControlTheme.Slim
    property color foreground: variant === ControlTheme.MainBg ? Theme.MainTextColor : Theme.ContextMenuTextColor
    property string keyText: control.action ? control.action.shortcut ? String(control.action.shortcut) : "" : ""
    // Place in the menu, separators and hidden entries included.
    readonly property int position: control.ObjectModel.index
    readonly property int siblings: control.menu ? control.menu.count : 0
    readonly property bool cornerFree: variant === ControlTheme.Default && !control.StyleClass.noCornerRadius
                                       && siblings > 1
    readonly property real topRadius: cornerFree && position === 0 ? 6 : 0
    readonly property real bottomRadius: cornerFree && position === siblings - 1 ? 6 : 0
    readonly property bool activeLook: !slim && control.StyleClass.active
    readonly property bool highlightLook: !slim && control.highlighted && !control.StyleClass.noHover
    readonly property bool lifted: activeLook || highlightLook

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    // Column 0 (icon, tick or dot) is 20 wide and a gap of 5 follows; column 4 (arrow) is 20 wide.
    // The header keeps a margin of 6 on every side.
    leftPadding: slim ? 6 : 31
    rightPadding: slim ? 6 : 26
    topPadding: 6
    bottomPadding: 6
    hoverEnabled: true
    // Assistive tools read its header without the access-key marker.
    Accessible.name: AccessText.displayText(text)
    opacity: enabled || slim ? 1 : Theme.ThemeDisabledOpacity
    icon.width: 16
    icon.height: 16

    indicator: Item {
        objectName: "markColumn"
        x: 5
        y: (control.height - height) / 2
        width: 16
        height: 16
        visible: !control.slim

        VectorIcon {
            objectName: "icon"
            anchors.fill: parent
            visible: valid && !control.checked
            icon: control.icon.name
            color: control.variant === ControlTheme.MainBg ? control.foreground : Theme.MainTextColor
            // White parts stay white on the dark palette and on a lifted row, and take the text
            // colour on the light palette's pale rows.
            secondaryColor: control.lifted ? Theme.SecondaryTextColor : Theme.IconSecondaryColor
        }
        Image {
            anchors.fill: parent
            visible: control.icon.name.length === 0 && !control.checked
            source: control.icon.source
            sourceSize.width: 16
            sourceSize.height: 16
            fillMode: Image.PreserveAspectFit
        }
        VectorIcon {
            objectName: "tick"
            kind: VectorIcon.Geometry
            visible: control.checkable && control.checked && !control.autoExclusive
            anchors.verticalCenter: parent.verticalCenter
            width: 10
            height: 9.1
            icon: "MenuTickGeometry"
            color: Theme.MainTextColor
        }
        Rectangle {
            objectName: "dot"
            visible: control.checkable && control.checked && control.autoExclusive
            x: 4
            y: 4
            width: 8
            height: 8
            radius: 4
            color: Theme.MainTextColor
        }
    }

    arrow: VectorIcon {
        objectName: "rightArrow"
        kind: VectorIcon.Geometry
        x: control.width - 4 - width
        y: (control.height - height) / 2
        width: 8
        height: 8
        visible: !control.slim && control.subMenu !== null
        icon: "MenuArrowGeometry"
        color: Theme.MainTextColor
    }

    contentItem: Item {
        implicitWidth: header.implicitWidth + (keys.text.length > 0 ? keys.implicitWidth + 16 : 0)
        implicitHeight: header.implicitHeight

        MenuHeaderPart {
            id: header
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - (keys.text.length > 0 ? keys.implicitWidth + 16 : 0)
            text: control.text
            font: control.font
            color: control.slim ? Theme.ContextMenuTextColor : control.lifted ? Theme.SecondaryTextColor
                                                                              : control.foreground
            shadow: control.lifted
        }
        Text {
            id: keys
            objectName: "keyText"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: !control.slim && text.length > 0
            text: control.keyText
            font: control.font
            color: header.color
            opacity: 0.7
            textFormat: Text.PlainText
        }
    }

    background: Item {
        implicitWidth: 120
        implicitHeight: 24

        MenuRowPart {
            objectName: "root"
            anchors.fill: parent
            visible: !control.slim
            color: control.activeLook ? Theme.SecondaryAccentColor
                 : control.highlightLook ? Theme.AccentColor
                 : control.variant === ControlTheme.MainBg ? Theme.SecondaryBackgroundColor : "transparent"
            topRadius: control.topRadius
            bottomRadius: control.bottomRadius
        }
    }
}
