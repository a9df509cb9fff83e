// The annotation editor's question before marks that were not saved are thrown away: "Discard the
// annotations that were not saved?" with Keep editing and Discard, over the editor while its view
// model asks. Escape keeps editing, Enter discards; no other key reaches the editor meanwhile. As it
// closes the keys go back to where they were (the editor's canvas).
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mervane.Ui

Popup {
    id: question

    required property AnnotationEditorViewModel editor
    required property AnnotationEditorTexts texts
    readonly property real fullWidth: 420

    objectName: "AnnotationDiscardQuestion"
    width: Math.min(fullWidth, (parent ? parent.width : fullWidth) - 16)
    x: parent ? Math.round((parent.width - width) / 2) : 0
    y: parent ? Math.round((parent.height - height) / 2) : 0
    modal: true
    closePolicy: Popup.NoAutoClose
    padding: 20
    visible: editor !== null && editor.IsDiscardQuestionShown
    onOpened: body.forceActiveFocus()

    Overlay.modal: Rectangle {
        color: "#A8000000"
    }
    background: Rectangle {
        color: Theme.DialogBackgroundColor
        border.color: Theme.MainBorderColor
        border.width: 1
        radius: 8
    }

    contentItem: FocusScope {
        id: body

        implicitHeight: texts.implicitHeight + 24 + buttons.implicitHeight
        focus: true
        Keys.onPressed: event => event.accepted = question.editor !== null
                        && question.editor.keyPressed(event.key, event.modifiers)

        Column {
            id: texts

            width: parent.width
            spacing: 10

            Label {
                objectName: "DiscardQuestionText"
                width: parent.width
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                font.pixelSize: 14
                font.weight: Font.Bold
                color: Theme.MainTextColor
                text: question.texts.DiscardQuestion
            }
            Label {
                objectName: "DiscardQuestionNote"
                width: parent.width
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                color: Theme.MainTextColor
                text: question.texts.DiscardNote
            }
        }
        Row {
            id: buttons

            anchors.right: parent.right
            anchors.bottom: parent.bottom
            spacing: 10

            Button {
                objectName: "KeepEditingButton"
                leftPadding: 15
                rightPadding: 15
                StyleClass.frame: StyleClass.MainBtn
                // Framed: its fill is the dialog's own colour in the light look.
                borderColor: Theme.MainBorderColor
                borderWidth: 1
                StyleClass.hover: StyleClass.AltHover
                text: question.texts.KeepEditingButton
                onClicked: question.editor.keepEditing()
            }
            Button {
                objectName: "DiscardButton"
                leftPadding: 30
                rightPadding: 30
                StyleClass.frame: StyleClass.MainBtn
                // Framed: its fill is the dialog's own colour in the light look.
                borderColor: Theme.MainBorderColor
                borderWidth: 1
                StyleClass.hover: StyleClass.ErrorHover
                text: question.texts.DiscardButton
                onClicked: question.editor.discardAndClose()
            }
        }
    }
}
