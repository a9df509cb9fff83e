// The close question: Cancel (or Escape) keeps the program open, Close (or Enter) ends it through the
// closing sequence. A press outside the panel does nothing.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mervane.Ui

AnimatedPopUp {
    id: root

    required property MainViewModel vm

    objectName: "CloseDialog"
    clickingOutsideCloses: false
    padding: 20
    focus: true
    onOpened: forceActiveFocus()
    // Keys reach an open pop-up through the main window's key handling.
    function keyPressed(key: int, modifiers: int) {
        if (key === Qt.Key_Return || key === Qt.Key_Enter)
            closeButton.clicked();
    }
    Component.onCompleted: root.KeyChanged.connect(root.keyPressed)
    // Every key stops here while the question has the focus (no shortcut, no Tab between buttons).
    Keys.onPressed: event => event.accepted = true

    Column {
        spacing: 35

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.vm.Translation.CloseWindowPrompt
            color: Theme.MainTextColor
            font.family: "Roboto"
            font.weight: Font.Bold
            font.pixelSize: 14
        }
        Row {
            anchors.right: parent.right
            spacing: 10

            Button {
                objectName: "CancelButton"
                StyleClass.frame: StyleClass.MainBtn
                // Framed: its fill is the dialog's own colour in the light look.
                borderColor: Theme.MainBorderColor
                borderWidth: 1
                StyleClass.hover: StyleClass.AltHover
                leftPadding: 30
                rightPadding: 30
                text: root.vm.Translation.Cancel
                onClicked: root.animatedClosing(true)
            }
            Button {
                id: closeButton

                objectName: "CloseButton"
                StyleClass.frame: StyleClass.MainBtn
                StyleClass.hover: StyleClass.AccentHover
                leftPadding: 30
                rightPadding: 30
                backgroundColor: Theme.AccentColor
                foreground: Theme.AccentTextColor
                text: root.vm.Translation.Close
                onClicked: CloseConfirmation.closeMainWindow(root.vm)
            }
        }
    }
}
