pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Mervane.Ui

// FuncTextBox: the text box of the editable fields (title, resize, image information). A TextField
// with:
//  - its own context menu (select all, cut, copy, paste, clear), built at the first opening;
//    cut, paste and clear are disabled while the box is read only; clear empties the text and
//    keeps a binding on `text` in place; the box has the focus again when the menu closes;
//  - first-click select-all: the first left press after the box gained the focus selects the
//    whole text, caret at the end, instead of placing the caret;
//  - the frame of the text-box look: SecondaryBorderColor under the pointer, AccentColor with the
//    focus, SecondaryAccentColor while its menu is open (menuActive), ErrorBrush with `error`; the
//    DisabledBackgroundColor fill while disabled or read only.
// Own properties: backgroundColor, borderColor, borderWidth, radius (its look at rest), error,
// menuActive (read only), noHoverBorder (the "disabled" class: no pointer-over frame colour),
// contextMenu (the menu itself). StyleClass.input: the framed value box of the tool views (the
// secondary background in a main-border frame of 1 with corners of 2), so that a box that takes
// typing looks like one beside the read-only fill.
T.TextField {
    id: box

    readonly property bool framed: box.StyleClass.input
    property color backgroundColor: framed ? Theme.SecondaryBackgroundColor : "transparent"
    property color borderColor: framed ? Theme.MainBorderColor : "transparent"
    property real borderWidth: framed ? 1 : 0
    property real radius: framed ? 2 : 0
    property bool error: false
    property bool noHoverBorder: false
    readonly property bool menuActive: menuPart.visible
    readonly property Menu contextMenu: menuPart
    // Armed from gaining the focus to the next left press in the box or losing the focus.
    property bool selectAllOnPress: false
    readonly property TextBoxActions actions: TextBoxActions {}
    // The text the view shows as this box's label (a heading or caption beside it): assistive tools
    // read it as the box's name, else its tooltip, else its placeholder.
    property Text label: null
    Accessible.name: label ? label.text : ToolTip.text.length > 0 ? ToolTip.text : placeholderText

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding, 40)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding)
    leftPadding: 8
    topPadding: 4
    rightPadding: 0
    bottomPadding: 4
    verticalAlignment: TextInput.AlignVCenter
    hoverEnabled: true
    selectByMouse: true
    // The menu takes the focus while it is open; the selection it acts on stays.
    persistentSelection: menuPart.visible
    // A disabled box shows neither its text nor its placeholder, only the frame.
    color: enabled ? Theme.MainTextColor : "transparent"
    selectionColor: Theme.AccentColor
    selectedTextColor: Theme.AccentTextColor
    placeholderTextColor: Theme.PlaceholderTextColor
    font.family: "Roboto"
    font.weight: Font.Medium
    font.pixelSize: 12

    onActiveFocusChanged: selectAllOnPress = activeFocus
    // A read-only box only shows a value: Tab passes it by.
    activeFocusOnTab: !readOnly
    // The keyboard's menu key opens the context menu at the caret.
    Keys.onMenuPressed: openContextMenu(cursorRectangle.x, cursorRectangle.y + cursorRectangle.height)

    background: Rectangle {
        color: !box.enabled || box.readOnly ? Theme.DisabledBackgroundColor : box.backgroundColor
        border.width: box.borderWidth
        border.color: {
            if (box.error)
                return Theme.ErrorBrush
            if (box.menuActive)
                return Theme.SecondaryAccentColor
            if (box.activeFocus && !box.readOnly)
                return Theme.AccentColor
            if (box.hovered && !box.readOnly && !box.noHoverBorder)
                return Theme.SecondaryBorderColor
            return box.borderColor
        }
        radius: box.radius
    }

    Text {
        x: box.leftPadding
        y: box.topPadding
        width: box.width - box.leftPadding - box.rightPadding
        height: box.height - box.topPadding - box.bottomPadding
        text: box.placeholderText
        textFormat: Text.PlainText
        font: box.font
        color: box.placeholderTextColor
        verticalAlignment: box.verticalAlignment
        horizontalAlignment: box.horizontalAlignment
        elide: Text.ElideRight
        visible: box.enabled && box.length === 0 && box.preeditText.length === 0
    }

    function run(action: string) {
        switch (action) {
        case "selectAll": box.selectAll(); break
        case "cut": box.cut(); break
        case "copy": box.copy(); break
        case "paste": box.paste(); break
        case "clear": box.clear(); break
        }
    }

    // Presses reach this area first: it takes the right button (the menu) and an armed left press,
    // and leaves every other press to the text field.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        cursorShape: Qt.IBeamCursor
        onPressed: mouse => {
            if (mouse.button === Qt.RightButton) {
                box.openContextMenu(mouse.x, mouse.y)
                return
            }
            if (!box.activeFocus)
                box.forceActiveFocus(Qt.MouseFocusReason)
            if (box.selectAllOnPress) {
                box.selectAll()
                box.selectAllOnPress = false
                return
            }
            mouse.accepted = false
        }
    }

    function openContextMenu(x: real, y: real) {
        box.actions.load()
        menuPart.popup(box, x, y)
    }

    Menu {
        id: menuPart

        // The box that was being edited keeps the keyboard once its menu is gone (Escape, an entry).
        onClosed: if (box.visible && box.enabled) box.forceActiveFocus(Qt.PopupFocusReason)

        Instantiator {
            model: box.actions.entries
            delegate: MenuItem {
                required property string actionName
                required property string header
                required property bool needsWritable
                required property string iconKey

                text: header
                icon.name: iconKey
                enabled: !(needsWritable && box.readOnly)
                onTriggered: box.run(actionName)
            }
            onObjectAdded: (index, object) => menuPart.insertItem(index, object)
            onObjectRemoved: (index, object) => menuPart.removeItem(object)
        }

        background: Rectangle {
            implicitWidth: 160
            color: Theme.ContextMenuBackgroundColor
            border.color: Theme.MainBorderColor
            radius: 4
        }
    }
}
