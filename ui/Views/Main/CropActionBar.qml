pragma ComponentBehavior: Bound
// The crop overlay's bar: Cancel, Overwrite original (behind a confirmation) and Save as.
import QtQuick
import QtQuick.Controls
import Mervane.Ui

Rectangle {
    id: root

    required property MainViewModel vm
    required property ImageCropperViewModel cropper

    width: row.implicitWidth + 16
    height: row.implicitHeight + 16
    radius: 8
    color: Theme.OverPictureBackgroundColor
    border.color: Theme.MainBorderColor
    border.width: 1

    Row {
        id: row

        anchors.centerIn: parent
        spacing: 8

        Button {
            objectName: "CropCancelButton"
            StyleClass.frame: StyleClass.BorderStyle
            StyleClass.hover: StyleClass.AltHover
            text: root.vm.Translation.Cancel
            // The text even inside the frame, which starts after its left margin (the inset).
            width: Math.max(90, implicitContentWidth + leftPadding + rightPadding)
            leftPadding: leftInset + 14
            rightPadding: 14
            topPadding: 8
            bottomPadding: 8
            onClicked: root.cropper.CloseCropCommand.execute()
        }
        Button {
            id: overwrite

            objectName: "OverwriteCropButton"
            StyleClass.frame: StyleClass.BorderStyle
            StyleClass.hover: StyleClass.ErrorHover
            text: root.vm.Translation.OverwriteOriginal
            enabled: root.cropper && root.cropper.CanOverwriteOriginal && !root.cropper.IsSaving
            width: Math.max(120, implicitContentWidth + leftPadding + rightPadding)
            leftPadding: leftInset + 14
            rightPadding: 14
            topPadding: 8
            bottomPadding: 8
            // A file of several frames gets the save question that says what is lost; the warning of
            // a TIFF of several pages says the others stay.
            onClicked: {
                if (!root.cropper)
                    return;
                if (root.cropper.OverwriteLosesFrames)
                    root.cropper.OverwriteCropImageCommand.execute();
                else
                    confirm.open();
            }

            OverwriteConfirmation {
                id: confirm

                objectName: "OverwriteCropConfirmation"
                confirmName: "ConfirmOverwriteCropButton"
                warning: root.cropper && root.cropper.OverwriteNote
                    ? root.vm.Translation.OverwriteOriginalWarning + "\n" + root.cropper.OverwriteNote
                    : root.vm.Translation.OverwriteOriginalWarning
                confirmText: root.vm.Translation.ConfirmOverwrite
                onConfirmed: root.cropper.OverwriteCropImageCommand.execute()
            }
        }
        Button {
            objectName: "CropSaveAsButton"
            StyleClass.frame: StyleClass.BorderStyle
            StyleClass.hover: StyleClass.AccentHover
            backgroundColor: Theme.AccentColor
            foreground: Theme.AccentTextColor
            text: root.vm.Translation.SaveAs
            enabled: root.cropper && !root.cropper.IsSaving
            width: Math.max(120, implicitContentWidth + leftPadding + rightPadding)
            leftPadding: leftInset + 14
            rightPadding: 14
            topPadding: 8
            bottomPadding: 8
            onClicked: root.cropper.SaveCroppedImageAsCommand.execute()
        }
    }
}
