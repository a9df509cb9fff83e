// One group of the file-associations page: its box (checking or unchecking every row, also rows the
// filter hides) and one box per row; boxes the filter does not match are hidden.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mervane.Ui

Column {
    id: root

    required property FileTypeGroup modelData
    required property FileAssociationsViewModel viewModel

    CheckBox {
        objectName: "group:" + root.modelData.Name
        StyleClass.hover: StyleClass.AltHover
        StyleClass.changeColor: true
        font.bold: true
        text: root.modelData.Name
        tristate: true
        checkState: root.modelData.IsSelected
        visible: root.viewModel.matchesFilter(text, root.viewModel.FilterText)
        // A click sets every row (partly checked is never a click's result); the box then shows what
        // the group holds.
        nextCheckState: function () {
            root.viewModel.setGroupSelection(root.modelData, checkState === Qt.Checked ? Qt.Unchecked : Qt.Checked);
            return root.modelData.IsSelected;
        }
    }
    Repeater {
        model: root.modelData.FileTypeCount

        delegate: CheckBox {
            id: row

            required property int index
            readonly property FileTypeItem modelData: root.modelData.FileTypeAt(index)

            objectName: "row:" + modelData.Extension
            StyleClass.hover: StyleClass.AltHover
            StyleClass.changeColor: true
            leftPadding: 24
            text: modelData.Description + " (" + modelData.Extension + ")"
            tristate: true
            checkState: modelData.IsSelected
            visible: root.viewModel.matchesFilter(root.viewModel.rowFilterText(modelData), root.viewModel.FilterText)
            nextCheckState: function () {
                root.viewModel.setRowSelection(root.modelData, row.modelData, checkState === Qt.Checked ? Qt.Unchecked : Qt.Checked);
                return row.modelData.IsSelected;
            }
        }
    }
}
