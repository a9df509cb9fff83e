// A quick pop-up over the main view: the entries of one menu table as buttons, two to a row, a
// separator row starting a new group. A button that does not stay open closes the pop-up first and
// then runs its command (an entry that covers the view, once the closing animation has ended); a
// press outside the frame or Escape closes it without running anything.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mervane.Ui

AnimatedPopUp {
    id: popUp

    required property MainViewModel vm
    required property string table
    property string heading
    readonly property CommandMenuModel menuModel: entries

    clickingOutsideCloses: true
    padding: 20

    CommandMenuModel {
        id: entries

        viewModel: popUp.vm
        table: popUp.table
    }
    Component.onCompleted: entries.opened()

    Connections {
        target: entries
        function onCloseRequested() {
            popUp.animatedClosing(true);
        }
    }
    // Entries that wait for the closing animation run now.
    onClosed: entries.closingFinished()

    Column {
        spacing: 10

        Label {
            visible: popUp.heading.length > 0
            anchors.horizontalCenter: parent.horizontalCenter
            text: popUp.heading
            font.pixelSize: 14
            font.bold: true
        }
        Flow {
            width: 370

            Repeater {
                model: entries.entries

                delegate: Item {
                    id: cell

                    required property MenuEntryItem modelData

                    visible: modelData.shown
                    width: modelData.isSeparator ? 370 : 185
                    height: modelData.isSeparator ? 10 : 44

                    Button {
                        objectName: cell.modelData.text
                        visible: !cell.modelData.isSeparator
                        // A separator row is no button for assistive tools.
                        Accessible.ignored: cell.modelData.isSeparator
                        anchors.fill: parent
                        anchors.margins: 3
                        text: cell.modelData.text
                        enabled: cell.modelData.enabled
                        checkable: cell.modelData.checkable
                        checked: cell.modelData.checked
                        icon.name: cell.modelData.icon
                        onClicked: {
                            cell.modelData.trigger();
                            checked = Qt.binding(() => cell.modelData.checked);
                        }
                    }
                }
            }
        }
    }
}
