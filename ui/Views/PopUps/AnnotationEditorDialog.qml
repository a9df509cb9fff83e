// The annotation editor over the main view: a card on a dark backdrop with the close button, the tool
// row (tool list, undo, redo, delete, clear), the picture with its annotation layer beside the style
// column, and the action row (status line, back, overwrite, save as; both saves ask through the
// program's save dialog and its questions). Every rule lives in the editor's view model; this file
// lays out its controls and hands it the user's input. The canvas has the keys (Ctrl+Z, Ctrl+Y,
// Ctrl+Shift+Z, Delete and Escape reach the editor from there) whenever the user returns to it: a
// press on the picture, the backdrop or a button takes them back from a style box, which then
// commits what it shows; the style's pop-ups (the save dialog, its questions) give them back as they
// close. The editor claims the room its whole card needs (the main window grows to it, within the
// screen); a view still smaller than that scrolls the card. Closing with marks that were not saved
// asks first (Keep editing, Discard).
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Window
import Mervane.Ui

FocusScope {
    id: root

    required property MainViewModel vm
    readonly property AnnotationEditorViewModel editor: vm.AnnotationEditor
    readonly property AnnotationEditorTexts texts: AnnotationEditorTexts {
        chinese: root.editor !== null && root.editor.IsChinese
    }

    objectName: "AnnotationEditor"
    focus: true
    Component.onCompleted: {
        if (editor) {
            editor.attachView(root);
            // A display copy the size of the screen (the opener has usually started reading it); the
            // full picture is read only for the burn-in.
            editor.start(Qt.size(Screen.width * Screen.devicePixelRatio, Screen.height * Screen.devicePixelRatio));
        }
        takeKeys();
        measure();
    }
    // The canvas takes the keyboard focus from whatever box held it (which commits its text).
    function takeKeys() {
        surface.forceActiveFocus(Qt.MouseFocusReason);
    }
    // The first frame that shows the picture (the editor logs when it came).
    Connections {
        target: root.Window.window
        enabled: root.editor !== null && root.editor.DisplayImage !== undefined
        function onFrameSwapped() {
            root.editor.pictureOnScreen();
        }
    }
    Keys.onPressed: event => event.accepted = root.editor !== null && root.editor.keyPressed(event.key, event.modifiers)

    // The card's margin in the view and its padding.
    readonly property int cardMargin: 14
    readonly property int cardPadding: 14
    // What the whole card needs: its rows at their own sizes, the picture at least 240 × 240.
    // Measured after each change of the layout's own size, not bound to it: the card's size follows
    // these, and the layout's height follows the wrapping of the status line at the card's width.
    property real neededWidth: 0
    property real neededHeight: 0
    function measure() {
        neededWidth = Math.ceil(layout.implicitWidth) + 2 * (cardMargin + cardPadding);
        neededHeight = Math.ceil(layout.implicitHeight) + 2 * (cardMargin + cardPadding);
    }
    Timer {
        id: remeasure

        interval: 0
        onTriggered: root.measure()
    }
    Connections {
        target: layout
        function onImplicitWidthChanged() {
            remeasure.restart();
        }
        function onImplicitHeightChanged() {
            remeasure.restart();
        }
    }
    EditorRoom {
        vm: root.vm
        size: Qt.size(root.neededWidth, root.neededHeight)
    }

    component EditorButton: Button {
        StyleClass.frame: StyleClass.MainBtn
        // Framed: its fill is the card's own colour in the light look.
        borderColor: Theme.MainBorderColor
        borderWidth: 1
        StyleClass.hover: StyleClass.AltHover
        ToolTip.visible: hovered && ToolTip.text.length > 0
        // A box being typed in commits before the button acts.
        onPressed: root.takeKeys()
    }

    // The backdrop takes every press and the wheel, so nothing behind the editor reacts.
    Rectangle {
        anchors.fill: parent
        color: Theme.EditorBackdropColor

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            onPressed: root.takeKeys()
            onWheel: wheel => wheel.accepted = true
        }
    }

    // The card at its full size scrolls in a view smaller than that (a screen too small for it).
    ScrollView {
        id: cardScroll

        objectName: "AnnotationEditorScroll"
        anchors.fill: parent
        contentWidth: Math.max(root.neededWidth, availableWidth)
        contentHeight: Math.max(root.neededHeight, availableHeight)
        ScrollBar.horizontal.policy: root.width < root.neededWidth ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff
        ScrollBar.vertical.policy: root.height < root.neededHeight ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff

        Rectangle {
            id: card

            objectName: "AnnotationEditorCard"
            x: root.cardMargin
            y: root.cardMargin
            width: cardScroll.contentWidth - 2 * root.cardMargin
            height: cardScroll.contentHeight - 2 * root.cardMargin
            radius: 10
            color: Theme.MainBackgroundColor
            border.color: Theme.MainBorderColor
            border.width: 1

            ColumnLayout {
                id: layout

                anchors.fill: parent
                anchors.margins: root.cardPadding
                spacing: 0

                // Header: the close button at the right.
                EditorButton {
                    objectName: "CloseButton"
                    Layout.alignment: Qt.AlignRight
                    Layout.preferredWidth: 56
                    Layout.preferredHeight: 34
                    Layout.bottomMargin: 8
                    text: "×"
                    ToolTip.text: root.texts.CloseButtonTip
                    // Read by what it does ("Close editor"), not by its sign.
                    Accessible.name: ToolTip.text
                    onClicked: root.editor.Close()
                }

                // Tool row.
                RowLayout {
                    Layout.fillWidth: true
                    Layout.bottomMargin: 10
                    spacing: 8

                    ComboBox {
                        id: toolCombo

                        objectName: "ToolCombo"
                        StyleClass.input: true
                        Layout.preferredWidth: 170
                        model: root.editor ? root.editor.ToolNames : []
                        currentIndex: root.editor ? root.editor.CurrentTool : 0
                        enabled: root.editor !== null && root.editor.ToolComboEnabled
                        ToolTip.text: root.texts.ToolComboTip
                        ToolTip.visible: hovered
                        onActivated: index => root.editor.selectTool(index)
                    }
                    EditorButton {
                        objectName: "UndoButton"
                        Layout.preferredWidth: 96
                        text: root.texts.UndoButton
                        ToolTip.text: root.texts.UndoButtonTip
                        enabled: root.editor !== null && root.editor.CanUndo
                        onClicked: root.editor.Undo()
                    }
                    EditorButton {
                        objectName: "RedoButton"
                        Layout.preferredWidth: 96
                        text: root.texts.RedoButton
                        ToolTip.text: root.texts.RedoButtonTip
                        enabled: root.editor !== null && root.editor.CanRedo
                        onClicked: root.editor.Redo()
                    }
                    EditorButton {
                        objectName: "DeleteButton"
                        Layout.preferredWidth: 112
                        text: root.texts.DeleteButton
                        ToolTip.text: root.texts.DeleteButtonTip
                        enabled: root.editor !== null && root.editor.DeleteEnabled
                        onClicked: root.editor.DeleteSelected()
                    }
                    EditorButton {
                        objectName: "ClearButton"
                        Layout.preferredWidth: 112
                        text: root.texts.ClearButton
                        ToolTip.text: root.texts.ClearButtonTip
                        enabled: root.editor !== null && root.editor.ClearEnabled
                        onClicked: root.editor.ClearAnnotations()
                    }
                    Item {
                        Layout.fillWidth: true
                    }
                }

                // Editing area: the picture (all the remaining room) and the style column of 320.
                RowLayout {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    spacing: 12

                    Rectangle {
                        id: frame

                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        Layout.preferredWidth: 240
                        Layout.preferredHeight: 240
                        radius: 6
                        color: Theme.EditorFrameColor
                        border.color: Theme.MainBorderColor
                        border.width: 1
                        clip: true

                        AnnotationSurface {
                            id: surface

                            anchors.fill: parent
                            anchors.margins: 8
                            focus: true
                            editor: root.editor
                            onPressedOnSurface: root.takeKeys()
                        }
                    }
                    // Made after the first frame, in slices: the picture shows first.
                    Loader {
                        Layout.preferredWidth: 320
                        Layout.fillHeight: true
                        asynchronous: true
                        Component.onCompleted: setSource(Qt.resolvedUrl("AnnotationStyleColumn.qml"), {
                                                          editor: root.editor,
                                                          canvas: surface
                                                      })
                    }
                }

                // Action row.
                RowLayout {
                    Layout.fillWidth: true
                    Layout.topMargin: 10
                    spacing: 12

                    Text {
                        objectName: "StatusText"
                        Layout.fillWidth: true
                        // Wraps in the room left beside the buttons.
                        Layout.preferredWidth: 160
                        verticalAlignment: Text.AlignVCenter
                        wrapMode: Text.Wrap
                        font.pixelSize: 13
                        color: root.editor && root.editor.StatusIsError ? Theme.EditorErrorColor : Theme.EditorStatusColor
                        text: root.editor ? root.editor.StatusText : ""
                    }
                    EditorButton {
                        objectName: "CancelButton"
                        Layout.preferredWidth: Math.max(112, implicitWidth)
                        text: root.texts.CancelButton
                        onClicked: root.editor.Close()
                    }
                    EditorButton {
                        objectName: "OverwriteButton"
                        Layout.preferredWidth: Math.max(112, implicitWidth)
                        text: root.texts.OverwriteButton
                        ToolTip.text: root.texts.OverwriteButtonTip
                        enabled: root.editor !== null && root.editor.OverwriteEnabled
                        onClicked: root.editor.overwrite()
                    }
                    EditorButton {
                        objectName: "SaveAsButton"
                        Layout.preferredWidth: Math.max(112, implicitWidth)
                        StyleClass.hover: StyleClass.AccentHover
                        backgroundColor: Theme.AccentColor
                        text: root.texts.SaveAsButton
                        ToolTip.text: root.texts.SaveAsButtonTip
                        enabled: root.editor !== null && root.editor.SaveAsEnabled
                        onClicked: root.editor.saveAs()
                    }
                }
            }
        }
    }

    AnnotationDiscardQuestion {
        editor: root.editor
        texts: root.texts
    }
}
