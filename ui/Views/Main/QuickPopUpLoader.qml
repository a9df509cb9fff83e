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
    sourceComponent: Component {
        QuickPopUp {
            vm: quickLoader.vm
            table: quickLoader.table
            heading: quickLoader.heading
            onClosed: quickLoader.finished()
        }
    }
}
