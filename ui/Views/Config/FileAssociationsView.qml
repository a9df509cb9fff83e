// The settings window's file-associations page: the file-type groups as check boxes (a box per group
// and per row), a filter, select and unselect all, reset, and apply or remove the associations. The
// rules are the view model's; the page only shows them. Ctrl+F focuses the filter.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mervane.Ui

FocusScope {
    id: root

    required property FileAssociationsViewModel viewModel
    required property TranslationViewModel translation

    implicitWidth: 520
    implicitHeight: column.implicitHeight

    // Only while the page is on screen: the window also holds the other tabs.
    Shortcut {
        enabled: root.visible
        sequences: ["Ctrl+F", "Meta+F"]
        onActivated: filterBox.forceActiveFocus()
    }

    BusyIndicator {
        anchors.centerIn: parent
        running: root.viewModel.IsProcessing
        visible: running
        z: 1
    }

    ColumnLayout {
        id: column

        anchors.horizontalCenter: parent.horizontalCenter
        enabled: !root.viewModel.IsProcessing
        opacity: root.viewModel.Opacity
        spacing: 8

        Label {
            StyleClass.text: StyleClass.Bold
            text: root.translation.FileAssociations
        }
        Label {
            text: root.translation.SelectFileTypesToAssociate
        }
        RowLayout {
            TextField {
                id: filterBox

                objectName: "FilterBox"
                StyleClass.input: true
                Layout.preferredWidth: 269
                placeholderText: root.translation.Filter
                text: root.viewModel.FilterText
                onTextEdited: root.viewModel.FilterText = text
            }
            IconButton {
                objectName: "ClearButton"
                Accessible.name: root.translation.Clear
                iconData: "CloseGeometry"
                iconWidth: 12
                iconHeight: 12
                visible: root.viewModel.FilterText.length > 0
                onClicked: root.viewModel.ClearFilterCommand.execute(undefined)
            }
        }
        RowLayout {
            Button {
                objectName: "SelectAllButton"
                StyleClass.frame: StyleClass.BorderStyleMainBtn
                StyleClass.hover: StyleClass.AltHover
                text: root.translation.SelectAll
                onClicked: root.viewModel.SelectAllCommand.execute(undefined)
            }
            ToolSeparator {}
            Button {
                objectName: "UnSelectAllButton"
                StyleClass.frame: StyleClass.BorderStyleMainBtn
                StyleClass.hover: StyleClass.AltHover
                text: root.translation.UnselectAll
                onClicked: root.viewModel.UnselectAllCommand.execute(undefined)
            }
        }
        ScrollView {
            objectName: "FileTypesScrollViewer"
            Layout.fillWidth: true
            Layout.preferredHeight: root.viewModel.ListHeight
            clip: true

            Column {
                objectName: "FileTypesContainer"

                Repeater {
                    model: root.viewModel.FileTypeGroups

                    delegate: FileTypeGroupBoxes {
                        viewModel: root.viewModel
                    }
                }
            }
        }
        // What the last apply or removal did, or why it did not reach every file type.
        Label {
            objectName: "ResultText"
            visible: text.length > 0
            text: root.viewModel.LastError.length > 0 ? root.viewModel.LastError : root.viewModel.LastResult
        }
        RowLayout {
            Layout.fillWidth: true

            Button {
                objectName: "ResetButton"
                StyleClass.frame: StyleClass.BorderStyleMainBtn
                StyleClass.hover: StyleClass.AltHover
                text: root.translation.Reset
                onClicked: root.viewModel.ResetCommand.execute(undefined)
            }
            Item {
                Layout.fillWidth: true
            }
            Button {
                objectName: "ApplyButton"
                StyleClass.hover: StyleClass.AccentHover
                StyleClass.frame: StyleClass.BorderStyleMainBtn
                text: root.translation.Apply
                onClicked: root.viewModel.ApplyCommand.execute(undefined)
            }
            Button {
                objectName: "UnassociateButton"
                StyleClass.hover: StyleClass.ErrorHover
                StyleClass.frame: StyleClass.MainBtn
                text: root.translation.Unassociate
                onClicked: root.viewModel.UnassociateCommand.execute(undefined)
            }
        }
    }
}
