// The navigation pop-up: the jumps in four groups, a line between two groups (next and previous; 10
// and 100 ahead and back; first and last; the neighbouring folders and archives), each an icon and
// its text. A button closes the pop-up and jumps; a press outside the frame or Escape closes it and
// goes nowhere. The buttons wait for a file to be shown.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mervane.Ui

AnimatedPopUp {
    id: popUp

    required property MainViewModel vm
    readonly property CommandMenuModel menuModel: entries

    // The entry of the table placed under `name`.
    function entry(name: string): MenuEntryItem {
        return entries.entries.length >= 0 ? entries.entry(name) : null;
    }

    clickingOutsideCloses: true
    padding: 20

    CommandMenuModel {
        id: entries

        viewModel: popUp.vm
        table: "NavigationPopUp"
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

    // One jump: its entry's icon (12 x 12, the folders' and archives' 14 x 14) and text, no tooltip.
    component JumpButton: TextIconButton {
        id: jump

        // Null until the pop-up has read its table.
        required property MenuEntryItem entry
        readonly property bool ready: entry !== null
        property real iconSize: 12

        Layout.fillWidth: true
        text: ready ? entry.text : ""
        iconImage: ready ? entry.icon : ""
        iconData: ready ? entry.icon : ""
        iconWidth: iconSize
        iconHeight: iconSize
        iconMargin.left: 5
        iconMargin.right: 10
        padding: 6
        leftPadding: 6
        // The pop-ups' hover of each look: the light look's alternative hover would hide the text.
        StyleClass.hover: Theme.MenuCardButtonHoverClass
        foreground: Theme.MainTextColor
        isRepeatEnabled: false
        visible: ready && entry.shown
        enabled: ready && entry.enabled
        onClicked: if (ready) entry.trigger()
    }
    component GroupLine: ToolSeparator {
        Layout.fillWidth: true
        orientation: Qt.Horizontal
    }

    ColumnLayout {
        spacing: 0

        JumpButton { objectName: "NextButton"; entry: popUp.entry("NextImage") }
        JumpButton { objectName: "PrevButton"; entry: popUp.entry("PrevImage") }
        GroupLine {}
        JumpButton { objectName: "Next10Button"; entry: popUp.entry("AdvanceBy10Images") }
        JumpButton { objectName: "Next100Button"; entry: popUp.entry("AdvanceBy100Images") }
        JumpButton { objectName: "Prev10Button"; entry: popUp.entry("GoBackBy10Images") }
        JumpButton { objectName: "Prev100Button"; entry: popUp.entry("GoBackBy100Images") }
        GroupLine {}
        JumpButton { objectName: "FirstImageButton"; entry: popUp.entry("FirstImage") }
        JumpButton { objectName: "LastImageButton"; entry: popUp.entry("LastImage") }
        GroupLine {}
        JumpButton { objectName: "NextFolderButton"; entry: popUp.entry("NextFolder"); iconSize: 14 }
        JumpButton { objectName: "PrevFolderButton"; entry: popUp.entry("PrevFolder"); iconSize: 14 }
        JumpButton { objectName: "NextArchiveButton"; entry: popUp.entry("NextArchive"); iconSize: 14 }
        JumpButton { objectName: "PrevArchiveButton"; entry: popUp.entry("PrevArchive"); iconSize: 14 }
    }
}
