pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Mervane.Ui

// Every MenuBarItem: a flat header (6 across, nothing down) on a transparent ground that fills with
// the accent colour, its text in the secondary text colour, while it is the bar's current entry. Its
// menu opens below it, left edges aligned. Disabled: half opacity.
T.MenuBarItem {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    leftPadding: 6
    rightPadding: 6
    topPadding: 0
    bottomPadding: 0
    hoverEnabled: true
    // Assistive tools read its header without the access-key marker, as a menu of its bar (Qt 6.4
    // reads each title as a menu bar of its own, and gives that role again when they start).
    Accessible.name: AccessText.displayText(text)
    Accessible.role: Accessible.MenuItem
    Accessible.onRoleChanged: if (Accessible.role !== Accessible.MenuItem) Accessible.role = Accessible.MenuItem
    opacity: enabled ? 1 : Theme.ThemeDisabledOpacity

    contentItem: MenuHeaderPart {
        text: control.text
        font: control.font
        color: control.highlighted ? Theme.SecondaryTextColor : Theme.MainTextColor
    }
    background: Rectangle {
        objectName: "root"
        implicitHeight: 28
        color: control.highlighted ? Theme.AccentColor : "#00ffffff"
    }
}
