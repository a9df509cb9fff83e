// The delete pop-up: the question, the file's name and the cancel and confirm buttons. Enter
// confirms; Escape, the cancel button or a press outside closes it without deleting.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mervane.Ui

AnimatedPopUp {
    id: root

    required property MainViewModel vm

    objectName: "DeleteDialog"
    clickingOutsideCloses: true
    padding: 20
    // Keys reach an open pop-up through the main window's key handling.
    function keyPressed(key: int, modifiers: int) {
        if (key === Qt.Key_Return || key === Qt.Key_Enter)
            confirmButton.clicked();
    }
    Component.onCompleted: root.KeyChanged.connect(root.keyPressed)
    onClosingStarted: DeleteConfirmation.cancel()

    Column {
        Text {
            objectName: "PromptText"
            width: Math.min(implicitWidth, 240)
            wrapMode: Text.Wrap
            text: DeleteConfirmation.PromptText
            color: Theme.MainTextColor
            font.family: "Roboto"
            font.weight: Font.Bold
            font.pixelSize: 14
        }
        Text {
            objectName: "PromptFileName"
            topPadding: 15
            width: Math.min(implicitWidth, 240)
            wrapMode: Text.WrapAnywhere
            textFormat: Text.PlainText
            text: DeleteConfirmation.PromptFileName
            color: Theme.MainTextColor
        }
        Row {
            anchors.right: parent.right
            topPadding: 30
            spacing: 10

            Button {
                objectName: "CancelButton"
                StyleClass.frame: StyleClass.MainBtn
                // Framed: its fill is the dialog's own colour in the light look.
                borderColor: Theme.MainBorderColor
                borderWidth: 1
                StyleClass.hover: StyleClass.AltHover
                leftPadding: 15
                rightPadding: 15
                text: root.vm.Translation.Cancel
                onClicked: root.animatedClosing(true)
            }
            Button {
                id: confirmButton

                objectName: "ConfirmButton"
                StyleClass.frame: StyleClass.MainBtn
                StyleClass.hover: StyleClass.AccentHover
                leftPadding: 30
                rightPadding: 30
                backgroundColor: Theme.AccentColor
                foreground: Theme.AccentTextColor
                text: DeleteConfirmation.ConfirmButtonText
                onClicked: {
                    DeleteConfirmation.confirm();
                    root.animatedClosing(true);
                }
            }
        }
    }
}
