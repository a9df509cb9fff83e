// The key-binding editor: a filter box above a scrolling page with the title, a line of
// explanation, the button that restores the built-in bindings and the twelve groups of rows; while
// the filter holds more than blanks, one flat list of the matching rows takes the page's place. After
// a key was taken from another command, a line under the filter says so.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mervane.Ui

Item {
    id: root

    required property MainViewModel vm
    readonly property KeybindingsViewModel editor: vm.Keybindings
    readonly property bool filtering: editor !== null && editor.IsFiltering

    implicitWidth: 480
    implicitHeight: 720

    component GroupSection: Column {
        id: section

        required property string header
        required property KeyBindingsListModel rows

        width: parent ? parent.width : 0
        spacing: 10

        Label {
            width: parent.width
            topPadding: 10
            bottomPadding: 5
            horizontalAlignment: Text.AlignHCenter
            StyleClass.text: StyleClass.Txt | StyleClass.Bold
            font.pixelSize: 14
            text: section.header
        }
        Repeater {
            model: section.rows
            delegate: KeybindingRow {
                x: 15
                vm: root.vm
            }
        }
    }

    // The filter, and under it the notice of a key taken from another command.
    Column {
        id: header

        width: parent.width

        Item {
            id: filterBand

            x: 7
            width: parent.width - 14
            height: filterBox.implicitHeight + 10

            TextField {
                id: filterBox

                objectName: "FilterBox"
                StyleClass.input: true
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                leftPadding: 50
                placeholderText: root.vm.Translation.Filter
                text: root.editor ? root.editor.FilterText : ""
                onTextEdited: if (root.editor) root.editor.FilterText = text
            }
            PathIcon {
                x: 15
                width: 14
                height: 14
                anchors.verticalCenter: parent.verticalCenter
                iconData: "SearchGeometry"
            }
            IconButton {
                objectName: "ClearButton"
                Accessible.name: root.vm.Translation.Clear
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                iconData: "CloseGeometry"
                iconWidth: 12
                iconHeight: 12
                foreground: Theme.PageTextFadedColor
                StyleClass.hover: StyleClass.AltHover
                visible: root.editor !== null && root.editor.FilterText.length > 0
                onClicked: root.editor.ClearFilteringCommand.execute(undefined)
            }
        }
        Label {
            id: conflictNotice

            objectName: "ConflictNotice"
            x: 15
            width: parent.width - 30
            bottomPadding: 6
            visible: text.length > 0
            wrapMode: Text.Wrap
            StyleClass.text: StyleClass.Txt
            text: root.editor ? root.editor.ConflictText : ""
        }
    }
    ScrollView {
        id: scroller

        objectName: "KeybindingsScroller"
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentWidth: availableWidth

        Column {
            width: scroller.availableWidth

            Column {
                objectName: "ResultList"
                width: parent.width
                visible: root.filtering
                topPadding: 10
                spacing: 10

                Repeater {
                    model: root.editor ? root.editor.FilteredKeys : null
                    delegate: KeybindingRow {
                        x: 15
                        vm: root.vm
                    }
                }
            }
            Column {
                objectName: "MainPanel"
                width: parent.width - 7
                x: 5
                visible: !root.filtering
                bottomPadding: 25

                Label {
                    objectName: "ApplicationShortcutsTextBlock"
                    width: parent.width
                    topPadding: 20
                    bottomPadding: 15
                    horizontalAlignment: Text.AlignHCenter
                    StyleClass.text: StyleClass.Txt | StyleClass.Bold
                    font.pixelSize: 16
                    text: root.vm.Translation.ApplicationShortcuts
                }
                Label {
                    objectName: "ChangeKeybindingTextBlock"
                    width: parent.width
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                    StyleClass.text: StyleClass.Txt | StyleClass.Bold
                    text: root.vm.Translation.ChangeKeybindingText
                }
                Item {
                    width: parent.width
                    height: defaultButton.implicitHeight + 40

                    Button {
                        id: defaultButton

                        objectName: "DefaultButton"
                        y: 15
                        anchors.horizontalCenter: parent.horizontalCenter
                        StyleClass.frame: StyleClass.MainBtn
                        StyleClass.hover: StyleClass.AltHover
                        enabled: root.editor !== null && root.editor.ResetKeybindingsCommand !== null
                        text: root.vm.Translation.ResetButtonText
                        onClicked: root.editor.ResetKeybindingsCommand.execute(undefined)
                    }
                }
                GroupSection {
                    header: root.vm.Translation.Navigation
                    rows: root.editor.NavigationKeys
                }
                GroupSection {
                    header: root.vm.Translation.ScrollAndRotate
                    rows: root.editor.ScrollAndRotateKeys
                }
                GroupSection {
                    header: root.vm.Translation.Zoom
                    rows: root.editor.ZoomKeys
                }
                GroupSection {
                    header: root.vm.Translation.ImageControl
                    rows: root.editor.ImageControlKeys
                }
                GroupSection {
                    header: root.vm.Translation.InterfaceConfiguration
                    rows: root.editor.InterfaceConfigurationKeys
                }
                GroupSection {
                    header: root.vm.Translation.FileManagement
                    rows: root.editor.FileManagementKeys
                }
                GroupSection {
                    header: root.vm.Translation.SortFilesBy
                    rows: root.editor.SortFilesKeys
                }
                GroupSection {
                    header: root.vm.Translation.Copy
                    rows: root.editor.CopyKeys
                }
                GroupSection {
                    header: root.vm.Translation.ToolWindows
                    rows: root.editor.ToolWindowsKeys
                }
                GroupSection {
                    header: root.vm.Translation.WindowManagement
                    rows: root.editor.WindowManagementKeys
                }
                GroupSection {
                    header: root.vm.Translation.WindowScaling
                    rows: root.editor.WindowScalingKeys
                }
                GroupSection {
                    header: root.vm.Translation.SetStarRating
                    rows: root.editor.StarRatingKeys
                }
            }
        }
    }
}
