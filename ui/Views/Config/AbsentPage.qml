// The page of a tab whose settings the program does not offer yet: the tab stays disabled.
pragma ComponentBehavior: Bound
import QtQuick
import Mervane.Ui

Item {
    required property MainViewModel vm
    readonly property bool available: false

    function shown() {
    }
}
