// One of the main view's quick pop-ups (navigation, quick editing, quick settings), made while `open`
// is set; `finished` reports its closing, which clears the flag that opened it. Without bound
// component scopes: Qt 6.4's Loader cannot make a component of a bound document.
import QtQuick
import Mervane.Ui

Loader {
    id: quickLoader

    required property MainViewModel vm
    required property bool open
    required property string table
    property string heading
    signal finished

    anchors.fill: parent
    z: 150
    active: open
    // The quick-editing and quick-settings pop-ups have layouts of their own; the others are a grid of
    // their table's entries.
    sourceComponent: table === "QuickEditing" ? editing : table === "QuickSettings" ? settings : grid

    Component {
        id: grid

        QuickPopUp {
            vm: quickLoader.vm
            table: quickLoader.table
            heading: quickLoader.heading
            onClosed: quickLoader.finished()
        }
    }
    Component {
        id: editing

        QuickEditingDialog {
            vm: quickLoader.vm
            onClosed: quickLoader.finished()
        }
    }
    Component {
        id: settings

        QuickSettingsDialog {
            vm: quickLoader.vm
            onClosed: quickLoader.finished()
        }
    }
}
