// One of the main view's quick pop-ups (navigation, quick editing, quick settings), made while `open`
// is set; `finished` reports its closing, which clears the flag that opened it.
pragma ComponentBehavior: Bound
import QtQuick
import Mervane.Ui

Loader {
    id: quickLoader

    required property MainViewModel vm
    required property bool open
    required property string table
    signal finished

    // Each pop-up has a layout of its own, read from its file when it first opens.
    readonly property string layout: table === "QuickEditing" ? Qt.resolvedUrl("../UC/PopUps/QuickEditingDialog.qml")
        : table === "QuickSettings" ? Qt.resolvedUrl("../UC/PopUps/QuickSettingsDialog.qml")
        : Qt.resolvedUrl("../UC/PopUps/NavigationDialog.qml")

    function make() {
        if (!active || item)
            return;
        setSource(layout, { vm: quickLoader.vm });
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
}
