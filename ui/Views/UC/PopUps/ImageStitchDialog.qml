// The image stitcher over the main view: a veil over the view and a card with the list of pictures
// (the shown file first; add, remove, move up and down), the direction, the spacing, the background
// colour with its palette, a safety note, the status line and Cancel / Stitch and save as. Escape
// closes it unless a save is running. Its logic is ImageStitchController.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mervane.Ui

Item {
    id: root

    required property MainViewModel vm
    readonly property ImageStitchController controller: stitch
    readonly property ImageStitchTexts texts: stitch.Texts

    signal closed

    objectName: "ImageStitchDialog"
    focus: true
    Component.onCompleted: forceActiveFocus()
    Keys.onEscapePressed: event => event.accepted = stitch.escapePressed()

    ImageStitchController {
        id: stitch

        vm: root.vm
        context: root
        onCloseRequested: root.closed()
        onDialogEnded: root.forceActiveFocus()
    }

    // The veil takes every press and turn of the wheel meant for the view behind.
    Rectangle {
        anchors.fill: parent
        color: Theme.EditorCardVeilColor

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            onWheel: wheel => wheel.accepted = true
        }
    }

    Rectangle {
        id: card

        objectName: "ImageStitchCard"
        anchors.centerIn: parent
        // Its full size: the main window keeps room for it while the stitcher is open (unless the
        // screen is smaller); in a smaller view it scrolls.
        width: Math.min(stitch.CardWidth, root.width - 2 * stitch.CardMargin)
        height: Math.min(stitch.CardHeight, root.height - 2 * stitch.CardMargin)
        radius: 10
        color: Theme.EditorCardBackgroundColor
        border.color: Theme.EditorCardBorderColor
        border.width: 1

        // The card's content keeps its size in a small window and scrolls there (740 wide: room for the
        // vertical scroll bar beside it in a full-size card, which then never scrolls sideways).
        ScrollView {
            id: cardScroll

            anchors.fill: parent
            anchors.margins: 20
            contentWidth: Math.max(740, availableWidth)
            contentHeight: Math.max(620, availableHeight)
            // At its full size (the window grows to give it that room) the card never scrolls, also
            // when it was smaller a moment before.
            ScrollBar.horizontal.policy: card.width < stitch.CardWidth ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff
            ScrollBar.vertical.policy: card.height < stitch.CardHeight ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff

            ColumnLayout {
                width: cardScroll.contentWidth
                height: cardScroll.contentHeight
                spacing: 14

                // The title, the description and the close button.
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 10

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 5

                        Label {
                            objectName: "TitleText"
                            Layout.fillWidth: true
                            StyleClass.text: StyleClass.Txt | StyleClass.Bold
                            color: Theme.EditorCardTextColor
                            font.pixelSize: 22
                            lineHeight: 28
                            text: root.texts.Title
                        }
                        Label {
                            Layout.fillWidth: true
                            StyleClass.text: StyleClass.Txt
                            color: Theme.EditorCardTextColor
                            opacity: 0.72
                            elide: Text.ElideNone
                            text: root.texts.Description
                        }
                    }
                    Button {
                        objectName: "CloseButton"
                        Layout.alignment: Qt.AlignTop
                        implicitWidth: 56
                        implicitHeight: 34
                        StyleClass.frame: StyleClass.BorderStyle
                        StyleClass.hover: StyleClass.ErrorHover
                        foreground: Theme.EditorCardTextColor
                        text: "×"
                        font.pixelSize: 18
                        ToolTip.visible: hovered
                        ToolTip.text: root.texts.CloseTip
                        // Read by what it does ("Close"), not by its sign.
                        Accessible.name: ToolTip.text
                        onClicked: stitch.close()
                    }
                }

                RowLayout {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    spacing: 16

                    // The list and its buttons.
                    ColumnLayout {
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        spacing: 8

                        Row {
                            spacing: 8

                            Button {
                                objectName: "AddButton"
                                StyleClass.frame: StyleClass.MainBtn
                                // Framed: its fill is the card's own colour in the light look.
                                borderColor: Theme.MainBorderColor
                                borderWidth: 1
                                StyleClass.hover: StyleClass.AltHover
                                foreground: Theme.EditorCardTextColor
                                leftPadding: 14
                                rightPadding: 14
                                text: root.texts.Add
                                ToolTip.visible: hovered
                                ToolTip.text: root.texts.AddTip
                                onClicked: stitch.addFiles()
                            }
                            Button {
                                objectName: "RemoveButton"
                                StyleClass.frame: StyleClass.MainBtn
                                // Framed: its fill is the card's own colour in the light look.
                                borderColor: Theme.MainBorderColor
                                borderWidth: 1
                                StyleClass.hover: StyleClass.AltHover
                                foreground: Theme.EditorCardTextColor
                                leftPadding: 14
                                rightPadding: 14
                                enabled: stitch.SelectedIndex >= 0
                                text: root.texts.Remove
                                ToolTip.visible: hovered
                                ToolTip.text: root.texts.RemoveTip
                                onClicked: stitch.removeSelected()
                            }
                            Button {
                                objectName: "MoveUpButton"
                                StyleClass.frame: StyleClass.BorderStyle
                                StyleClass.hover: StyleClass.AltHover
                                foreground: Theme.EditorCardTextColor
                                width: 40
                                enabled: stitch.SelectedIndex > 0
                                text: "↑"
                                ToolTip.visible: hovered
                                ToolTip.text: root.texts.MoveUpTip
                                onClicked: stitch.moveUp()
                            }
                            Button {
                                objectName: "MoveDownButton"
                                StyleClass.frame: StyleClass.BorderStyle
                                StyleClass.hover: StyleClass.AltHover
                                foreground: Theme.EditorCardTextColor
                                width: 40
                                enabled: stitch.SelectedIndex >= 0 && stitch.SelectedIndex < stitch.Files.length - 1
                                text: "↓"
                                ToolTip.visible: hovered
                                ToolTip.text: root.texts.MoveDownTip
                                onClicked: stitch.moveDown()
                            }
                        }
                        ListBox {
                            id: filesList

                            objectName: "FilesList"
                            Layout.fillWidth: true
                            Layout.fillHeight: true
                            borderColor: Theme.EditorCardBorderColor
                            borderWidth: 1
                            radius: 6
                            model: stitch.Files
                            currentIndex: stitch.SelectedIndex
                            delegate: ItemDelegate {
                                required property int index
                                required property string modelData

                                width: filesList.listView.width - 2 * filesList.padding
                                height: 30
                                leftPadding: 8
                                rightPadding: 8
                                text: modelData
                                foreground: Theme.EditorCardTextColor
                                highlighted: index === stitch.SelectedIndex
                                onClicked: stitch.select(index)
                            }
                        }
                        // The rows are as wide as the list: it never scrolls sideways.
                        Binding {
                            target: filesList.listView
                            property: "contentWidth"
                            value: filesList.listView.width - 2 * filesList.padding
                        }
                        Label {
                            objectName: "CountText"
                            Layout.fillWidth: true
                            StyleClass.text: StyleClass.Txt
                            color: Theme.EditorCardTextColor
                            opacity: 0.72
                            text: stitch.CountText
                        }
                    }

                    // Direction, spacing, background and the safety note.
                    ScrollView {
                        Layout.preferredWidth: 250
                        Layout.fillHeight: true
                        contentWidth: 250

                        Column {
                            width: 234
                            spacing: 10

                            Label {
                                StyleClass.text: StyleClass.Txt | StyleClass.Bold
                                color: Theme.EditorCardTextColor
                                text: root.texts.Direction
                            }
                            RadioButton {
                                objectName: "HorizontalRadio"
                                foreground: Theme.EditorCardTextColor
                                text: root.texts.Horizontal
                                checked: stitch.IsHorizontal
                                onToggled: stitch.IsHorizontal = true
                            }
                            RadioButton {
                                objectName: "VerticalRadio"
                                foreground: Theme.EditorCardTextColor
                                text: root.texts.Vertical
                                checked: !stitch.IsHorizontal
                                onToggled: stitch.IsHorizontal = false
                            }
                            Label {
                                id: spacingLabel

                                topPadding: 8
                                StyleClass.text: StyleClass.Txt | StyleClass.Bold
                                color: Theme.EditorCardTextColor
                                text: root.texts.Spacing
                            }
                            SpinBox {
                                objectName: "SpacingBox"
                                label: spacingLabel
                                width: 160
                                // Framed boxes that show on the card in every look.
                                backgroundColor: Theme.EditorCardNoteBackgroundColor
                                borderColor: Theme.SecondaryBorderColor
                                from: 0
                                to: stitch.MaxSpacing
                                stepSize: 1
                                editable: true
                                value: stitch.Spacing
                                valueFromText: (text, locale) => stitch.spacingFromText(text)
                                onValueModified: stitch.Spacing = value
                            }
                            Label {
                                topPadding: 8
                                StyleClass.text: StyleClass.Txt | StyleClass.Bold
                                color: Theme.EditorCardTextColor
                                text: root.texts.Background
                            }
                            TextField {
                                objectName: "BackgroundBox"
                                width: 200
                                backgroundColor: Theme.EditorCardNoteBackgroundColor
                                borderColor: Theme.SecondaryBorderColor
                                borderWidth: 1
                                color: Theme.EditorCardTextColor
                                placeholderText: "#FFFFFFFF"
                                text: stitch.BackgroundText
                                onTextEdited: stitch.BackgroundText = text
                            }
                            Flow {
                                objectName: "BackgroundPalette"
                                width: 234

                                Repeater {
                                    model: stitch.PaletteColors

                                    delegate: Item {
                                        id: cell

                                        required property string modelData

                                        width: 44
                                        height: 30

                                        ColorSwatchButton {
                                            objectName: "Swatch" + cell.modelData
                                            anchors.fill: parent
                                            anchors.margins: 2
                                            swatch: cell.modelData
                                            restBorderWidth: 1
                                            restBorderColor: Theme.SwatchBorderColor
                                            current: stitch.BackgroundText.trim().toUpperCase() === cell.modelData
                                            currentRing: Theme.AccentColor
                                            ToolTip.visible: hovered
                                            ToolTip.text: cell.modelData
                                            onClicked: stitch.pickColor(cell.modelData)
                                        }
                                    }
                                }
                            }
                            Rectangle {
                                width: 234
                                height: safety.implicitHeight + 20
                                radius: 6
                                color: Theme.EditorCardNoteBackgroundColor

                                Label {
                                    id: safety

                                    x: 10
                                    y: 10
                                    width: parent.width - 20
                                    StyleClass.text: StyleClass.Txt
                                    color: Theme.EditorCardTextColor
                                    elide: Text.ElideNone
                                    text: root.texts.Safety
                                }
                            }
                        }
                    }
                }

                // The status line and the two actions.
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 10

                    SpinWaiter {
                        objectName: "StitchBusy"
                        Layout.preferredWidth: 26
                        Layout.preferredHeight: 26
                        scale: 0.5
                        visible: stitch.IsSaving
                    }
                    Label {
                        objectName: "StatusText"
                        Layout.fillWidth: true
                        StyleClass.text: StyleClass.Txt
                        elide: Text.ElideNone
                        color: stitch.StatusIsError ? Theme.EditorCardErrorColor : Theme.EditorCardStatusColor
                        text: stitch.StatusText
                    }
                    Button {
                        objectName: "CancelButton"
                        StyleClass.frame: StyleClass.MainBtn
                        // Framed: its fill is the card's own colour in the light look.
                        borderColor: Theme.MainBorderColor
                        borderWidth: 1
                        StyleClass.hover: StyleClass.AltHover
                        foreground: Theme.EditorCardTextColor
                        leftPadding: 16
                        rightPadding: 16
                        text: root.texts.Cancel
                        onClicked: stitch.close()
                    }
                    Button {
                        objectName: "SaveButton"
                        Layout.minimumWidth: 120
                        StyleClass.frame: StyleClass.MainBtn
                        StyleClass.hover: StyleClass.AltHover
                        foreground: Theme.EditorCardTextColor
                        leftPadding: 16
                        rightPadding: 16
                        enabled: stitch.CanSave
                        text: root.texts.Save
                        ToolTip.visible: hovered
                        ToolTip.text: root.texts.SaveTip
                        onClicked: stitch.save()
                    }
                }
            }
        }
    }
}
