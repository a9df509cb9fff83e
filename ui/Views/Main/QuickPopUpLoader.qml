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

    // The quick-editing and quick-settings pop-ups have layouts of their own, read from their files
    // when they first open; the others are a grid of their table's entries.
    readonly property string ownLayout: table === "QuickEditing" ? Qt.resolvedUrl("../UC/PopUps/QuickEditingDialog.qml")
        : table === "QuickSettings" ? Qt.resolvedUrl("../UC/PopUps/QuickSettingsDialog.qml") : ""

    function make() {
        if (!active || item)
            return;
        if (ownLayout === "")
            sourceComponent = grid;
        else
            setSource(ownLayout, { vm: quickLoader.vm });
    }

    anchors.fill: parent
    z: 150
    active: open
    onActiveChanged: make()
    Component.onCompleted: make()

    Connections {
        target: quickLoader.item
        ignoreUnknownSignals: true

        function onClosed() {
            quickLoader.finished();
        }
    }

    Component {
        id: grid

        QuickPopUp {
            vm: quickLoader.vm
            table: quickLoader.table
            heading: quickLoader.heading
        }
    }
}
