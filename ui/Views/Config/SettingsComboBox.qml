// A drop-down list of a settings page, 300 wide. It shows `selectedIndex` (the page's current entry);
// a user's pick is reported through chosen(index), and the list then shows `selectedIndex` again.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mervane.Ui

ComboBox {
    id: control

    property int selectedIndex: -1
    signal chosen(int index)

    function showSelected() {
        control.currentIndex = Qt.binding(() => control.selectedIndex);
    }

    width: 300
    currentIndex: selectedIndex
    onActivated: index => {
        control.chosen(index);
        control.showSelected();
    }
    // A new model (the texts of another language) puts the first entry in force; the entry of the
    // page comes back.
    onModelChanged: showSelected()
}
