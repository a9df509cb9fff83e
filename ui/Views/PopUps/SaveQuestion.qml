pragma ComponentBehavior: Bound
// The save questions and messages, inside their window: "<name> already exists. Replace it?" with a
// note when the save loses part of the file (Replace, Save as where offered, Cancel), or why a target
// was refused (Close). Enter agrees (closes a message), Escape cancels.
import QtQuick
import QtQuick.Controls
import Mervane.Ui

Popup {
    id: question

    required property SaveDialogController controller
    readonly property bool asking: controller.Mode === SaveDialogController.Asking
    // Where it shows: over the main view, or in a tool window's dialog window, which it fills
    // without the dialog under it.
    property bool shownHere: true
    property bool filling: false
    readonly property real fullWidth: 420

    objectName: "SaveQuestion"
    parent: Overlay.overlay
    width: filling ? parent.width : Math.min(fullWidth, (parent ? parent.width : fullWidth) - 16)
    height: filling ? parent.height : implicitHeight
    x: parent ? Math.round((parent.width - width) / 2) : 0
    y: parent ? Math.round((parent.height - height) / 2) : 0
    modal: true
    focus: true
    closePolicy: Popup.NoAutoClose
    padding: 20
    visible: shownHere && (controller.Mode === SaveDialogController.Asking || controller.Mode === SaveDialogController.Telling)
    onOpened: body.forceActiveFocus()

    Overlay.modal: Rectangle {
        color: question.controller.IsDialogOpen ? "#50000000" : "#A8000000"
    }
    background: Rectangle {
        color: Theme.DialogBackgroundColor
        border.color: Theme.MainBorderColor
        border.width: 1
        radius: question.filling ? 0 : 8
    }

    contentItem: FocusScope {
        id: body

        implicitHeight: texts.implicitHeight + 24 + buttons.implicitHeight
        focus: true
        Keys.onEscapePressed: question.asking ? question.controller.answer(false)
                                                         : question.controller.dismissMessage()
        Keys.onReturnPressed: question.asking ? question.controller.answer(true) : question.controller.dismissMessage()
        Keys.onEnterPressed: question.asking ? question.controller.answer(true) : question.controller.dismissMessage()

        Column {
            id: texts

            width: parent.width
            spacing: 10

            Label {
                objectName: "SaveQuestionText"
                width: parent.width
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                font.pixelSize: 14
                font.weight: Font.Bold
                color: Theme.MainTextColor
                text: question.asking ? question.controller.QuestionText : question.controller.MessageText
            }
            Label {
                objectName: "SaveQuestionNote"
                width: parent.width
                visible: question.asking && text.length > 0
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                color: Theme.MainTextColor
                text: question.controller.NoteText
            }
        }
        Row {
            id: buttons

            anchors.right: parent.right
            anchors.bottom: parent.bottom
            spacing: 10

            Button {
                objectName: "SaveQuestionCancelButton"
                visible: question.asking
                focusPolicy: Qt.NoFocus
                leftPadding: 15
                rightPadding: 15
                StyleClass.frame: StyleClass.MainBtn
                // Framed: its fill is the dialog's own colour in the light look.
                borderColor: Theme.MainBorderColor
                borderWidth: 1
                StyleClass.hover: StyleClass.AltHover
                text: question.controller.CancelText
                onClicked: question.controller.answer(false)
            }
            Button {
                objectName: "SaveQuestionSaveAsButton"
                visible: question.asking && question.controller.OffersSaveAs
                focusPolicy: Qt.NoFocus
                leftPadding: 15
                rightPadding: 15
                StyleClass.frame: StyleClass.MainBtn
                // Framed: its fill is the dialog's own colour in the light look.
                borderColor: Theme.MainBorderColor
                borderWidth: 1
                StyleClass.hover: StyleClass.AltHover
                text: question.controller.SaveAsText
                onClicked: question.controller.answerSaveAs()
            }
            Button {
                objectName: "SaveQuestionReplaceButton"
                visible: question.asking
                focusPolicy: Qt.NoFocus
                leftPadding: 30
                rightPadding: 30
                StyleClass.frame: StyleClass.MainBtn
                // Framed: its fill is the dialog's own colour in the light look.
                borderColor: Theme.MainBorderColor
                borderWidth: 1
                StyleClass.hover: StyleClass.ErrorHover
                text: question.controller.ReplaceText
                onClicked: question.controller.answer(true)
            }
            Button {
                objectName: "SaveQuestionCloseButton"
                visible: !question.asking
                focusPolicy: Qt.NoFocus
                leftPadding: 30
                rightPadding: 30
                StyleClass.frame: StyleClass.MainBtn
                StyleClass.hover: StyleClass.AccentHover
                backgroundColor: Theme.AccentColor
                text: question.controller.CloseText
                onClicked: question.controller.dismissMessage()
            }
        }
    }
}
