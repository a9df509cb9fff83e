pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Mervane.Ui

// Every Menu, in one of two looks chosen by `variant`:
//   ControlTheme.Default  the context menus and flyouts: a panel in the context-menu colour with a
//                         border of 1 and corners of 8 (square with StyleClass.noCornerRadius)
//   ControlTheme.MainBg   the title bar's menus: a square panel in the main background colour whose
//                         items take the MainBg row look
// The items stack inside a padding of 6 across and 4 down, their text in the medium face of the
// program's font. The panel is opaque, since a menu lies over the picture inside the window. A menu
// is as wide as its longest row and stays inside its window: it flips or shifts where it would leave
// it, and scrolls (with a scroll bar beside its rows) only when it is taller than the window. An open
// menu has the keys (Escape closes it, nothing behind it); as it closes (as soon as it is closed,
// while it fades out, and again once it is gone) the keys go back to the item that had them before.
T.Menu {
    id: control

    property int variant: ControlTheme.Default
    property Item keysBefore: null
    readonly property bool mainBg: variant === ControlTheme.MainBg
    // The implicit width of its widest shown row.
    readonly property real widestRow: {
        let widest = 0;
        for (let i = 0; i < count; ++i) {
            const row = itemAt(i);
            if (row && row.visible)
                widest = Math.max(widest, row.implicitWidth);
        }
        return widest;
    }

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding)
    // A menu is as wide as its widest row (the frame's 200 at least), but no wider than its window.
    contentWidth: Window.window ? Math.min(widestRow, Window.window.width - leftPadding - rightPadding) : widestRow
    // A margin of 0 keeps the whole menu inside the window.
    margins: 0
    overlap: 1
    leftPadding: 6
    // A scrolling menu keeps its scroll bar beside the rows, so that it hides no sub-menu arrow.
    rightPadding: rows.interactive ? 6 + scrollBar.width : 6
    topPadding: 4
    bottomPadding: 4
    font.family: "Roboto"
    font.weight: Font.Medium
    onAboutToShow: keysBefore = PopupFocus.holder(control)
    onAboutToHide: PopupFocus.giveBack(control, keysBefore)
    // Qt Quick puts the keys on the window's content once the exit transition ends.
    onClosed: PopupFocus.giveBack(control, keysBefore)

    // The items that actions and sub-menus add.
    delegate: MenuItem {}

    contentItem: ListView {
        id: rows

        implicitHeight: contentHeight
        model: control.contentModel
        // Only a menu taller than its window scrolls: by the wheel, the keys or its scroll bar, which
        // shows then, so that the rows below the window's edge are seen to be there.
        interactive: Window.window ? contentHeight + control.topPadding + control.bottomPadding > Window.window.height
                                   : false
        clip: true
        currentIndex: control.currentIndex
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {
            id: scrollBar

            objectName: "menuScrollBar"
            parent: rows.parent
            anchors.top: rows.top
            anchors.bottom: rows.bottom
            anchors.left: rows.right
            anchors.leftMargin: 3
            variant: ControlTheme.Floating
            policy: ScrollBar.AlwaysOn
            visible: rows.interactive
        }
    }

    background: Rectangle {
        objectName: "menuFrame"
        readonly property color fill: control.mainBg ? Theme.MainBackgroundColor : Theme.ContextMenuBackgroundColor
        implicitWidth: 200
        color: Qt.rgba(fill.r, fill.g, fill.b, 1)
        border.color: Theme.MainBorderColor
        border.width: 1
        radius: control.mainBg || control.StyleClass.noCornerRadius ? 0 : 8
    }
}
