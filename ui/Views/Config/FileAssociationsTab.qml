// The file-associations tab: the associations page on the one file-associations view model of the
// program (made when the settings window opens). The tab is not offered on macOS, nor while that view
// model is missing; the page is then not built.
pragma ComponentBehavior: Bound
import QtQuick
import Mervane.Ui

Column {
    id: root

    required property MainViewModel vm
    readonly property FileAssociationsViewModel associations: vm.AssociationsViewModel
    readonly property bool available: associations !== null && Qt.platform.os !== "osx"

    // The page keeps its check boxes and filter between showings; nothing to refresh.
    function shown() {
    }

    Repeater {
        model: root.available ? 1 : 0

        delegate: FileAssociationsView {
            viewModel: root.associations
            translation: root.vm.Translation
        }
    }
}
