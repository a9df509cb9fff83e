pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Mervane.Ui

// Every MenuSeparator: a line of 1 in the main border colour across the menu, 2 of room around it.
// It counts as a place in the menu, so the row after it is not the first row.
T.MenuSeparator {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    padding: 2

    contentItem: Rectangle {
        objectName: "line"
        implicitWidth: 120
        implicitHeight: 1
        color: Theme.MainBorderColor
        // The separator's 0.8 applies twice (to the control and to its line).
        opacity: 0.64
    }
}
