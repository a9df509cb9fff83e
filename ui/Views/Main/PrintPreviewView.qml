// The print dialog's body: the job's settings on the left (printer, paper, orientation, scale, colour,
// copies 1-200, margins 0-100 mm, and the file of the PDF printer), the page to scale on the right,
// Cancel and Print below; a spinner over everything while a job runs, and the error of a failed job
// beside the buttons. Everything it shows lives in the dialog's model.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mervane.Ui

Item {
    id: root

    required property MainViewModel vm
    readonly property PrintPreviewViewModel dialog: vm.PrintPreview
    readonly property PrintSettings settings: dialog ? dialog.PrintSettings : null
    readonly property bool processing: dialog !== null && dialog.IsProcessing

    implicitWidth: 1000
    implicitHeight: column.implicitHeight

    component Caption: Label {
        topPadding: 6
        StyleClass.text: StyleClass.Txt | StyleClass.Bold
        font.pixelSize: 14
    }
    component MarginBox: Column {
        id: marginBox

        required property string caption
        property alias value: box.value

        width: (settingsColumn.width - 18) / 4
        spacing: 5

        Label {
            id: marginLabel

            StyleClass.text: StyleClass.Txt
            text: marginBox.caption
        }
        SpinBox {
            id: box

            label: marginLabel

            width: parent.width
            from: 0
            to: 100
            stepSize: 1
            editable: true
        }
    }

    // The save dialog and the questions of the PDF printer's file show in this window.
    Binding {
        target: root.dialog
        property: "View"
        value: root
        when: root.dialog !== null
    }

    SpinWaiter {
        objectName: "PrintSpinner"
        anchors.centerIn: parent
        z: 100
        visible: root.processing
    }

    Column {
        id: column

        width: parent.width

        Item {
            id: grid

            objectName: "SettingsAndPreview"
            width: parent.width
            height: 640 + 30
            enabled: !root.processing
            opacity: root.dialog ? root.dialog.Opacity : 1

            Column {
                id: settingsColumn

                x: 30
                y: 10
                width: 370
                spacing: 12

                Caption {
                    id: printerLabel

                    text: root.vm.Translation.Printer
                }
                ComboBox {
                    objectName: "PrinterList"
                    label: printerLabel
                    width: parent.width
                    model: root.dialog ? root.dialog.PrinterTitles : []
                    currentIndex: root.settings && root.dialog ? root.dialog.printerIndex(root.settings.PrinterName) : -1
                    onActivated: index => root.settings.PrinterName = root.dialog.printerAt(index)
                }
                Row {
                    width: parent.width
                    spacing: 6
                    visible: root.dialog !== null && root.dialog.IsPdfPrinter

                    // The file's path, typed or chosen in the save dialog (which asks before it
                    // names an existing file; a typed one is asked about when the job starts).
                    TextField {
                        objectName: "PdfPathBox"
                        label: printerLabel
                        width: parent.width - browseButton.width - 6
                        height: browseButton.height
                        backgroundColor: Theme.SecondaryBackgroundColor
                        borderColor: Theme.MainBorderColor
                        borderWidth: 1
                        radius: 4
                        text: root.dialog ? root.dialog.PdfPath : ""
                        onTextEdited: root.dialog.PdfPath = text
                    }
                    Button {
                        id: browseButton

                        objectName: "PdfSaveAsButton"
                        StyleClass.frame: StyleClass.BorderStyleMainBtn
                        StyleClass.hover: StyleClass.AltHover
                        text: root.vm.Translation.SaveAs
                        onClicked: root.dialog.choosePdfTarget(root)
                    }
                }
                Caption {
                    id: paperLabel

                    text: root.vm.Translation.PaperSize
                }
                ComboBox {
                    objectName: "PaperList"
                    label: paperLabel
                    width: parent.width
                    model: root.dialog ? root.dialog.PaperSizes : []
                    currentIndex: root.settings ? model.indexOf(root.settings.PaperSize) : -1
                    onActivated: index => root.settings.PaperSize = textAt(index)
                }
                Caption {
                    id: orientationLabel

                    text: root.vm.Translation.Orientation
                }
                ComboBox {
                    objectName: "OrientationList"
                    label: orientationLabel
                    width: parent.width
                    model: root.dialog ? root.dialog.Orientations : []
                    currentIndex: root.settings ? root.settings.Orientation : -1
                    onActivated: index => root.settings.Orientation = index
                }
                Caption {
                    id: scaleLabel

                    text: root.vm.Translation.Scale
                }
                ComboBox {
                    objectName: "ScaleList"
                    label: scaleLabel
                    width: parent.width
                    model: root.dialog ? root.dialog.ScaleModes : []
                    currentIndex: root.settings ? root.settings.ScaleMode : -1
                    onActivated: index => root.settings.ScaleMode = index
                }
                Caption {
                    id: colorLabel

                    text: root.vm.Translation.Color
                }
                ComboBox {
                    objectName: "ColorList"
                    label: colorLabel
                    width: parent.width
                    model: root.dialog ? root.dialog.ColorModes : []
                    currentIndex: root.settings ? root.settings.ColorMode : -1
                    onActivated: index => root.settings.ColorMode = index
                }
                Caption {
                    id: copiesLabel

                    text: root.vm.Translation.Copies
                }
                SpinBox {
                    objectName: "CopiesBox"
                    label: copiesLabel
                    width: parent.width
                    from: 1
                    to: 200
                    stepSize: 1
                    editable: true
                    value: root.settings ? root.settings.Copies : 1
                    onValueModified: root.settings.Copies = value
                }
                Caption {
                    text: root.vm.Translation.Margins
                }
                Row {
                    width: parent.width
                    spacing: 6

                    MarginBox {
                        objectName: "MarginTopBox"
                        caption: root.vm.Translation.Top
                        value: root.settings ? root.settings.MarginTop : 0
                        onValueChanged: if (root.settings) root.settings.MarginTop = value
                    }
                    MarginBox {
                        objectName: "MarginBottomBox"
                        caption: root.vm.Translation.Bottom
                        value: root.settings ? root.settings.MarginBottom : 0
                        onValueChanged: if (root.settings) root.settings.MarginBottom = value
                    }
                    MarginBox {
                        objectName: "MarginLeftBox"
                        caption: root.vm.Translation.Left
                        value: root.settings ? root.settings.MarginLeft : 0
                        onValueChanged: if (root.settings) root.settings.MarginLeft = value
                    }
                    MarginBox {
                        objectName: "MarginRightBox"
                        caption: root.vm.Translation.Right
                        value: root.settings ? root.settings.MarginRight : 0
                        onValueChanged: if (root.settings) root.settings.MarginRight = value
                    }
                }
            }

            // The page to scale, as large as the area allows.
            Rectangle {
                id: previewArea

                anchors.left: settingsColumn.right
                anchors.leftMargin: 40
                anchors.right: parent.right
                anchors.rightMargin: 20
                y: 10
                height: 640
                radius: 6
                color: "#198B8B8B"

                Item {
                    id: pageBox

                    objectName: "PageBox"
                    readonly property real pageWidth: root.dialog && root.dialog.PageWidth > 0 ? root.dialog.PageWidth : 650
                    readonly property real pageHeight: root.dialog && root.dialog.PageHeight > 0 ? root.dialog.PageHeight : 950

                    width: pageWidth
                    height: pageHeight
                    anchors.centerIn: parent
                    scale: Math.min((previewArea.width - 20) / pageWidth, (previewArea.height - 20) / pageHeight)

                    Rectangle {
                        x: 4
                        y: 4
                        width: parent.width
                        height: parent.height
                        radius: 2
                        color: "#4D000000"
                    }
                    Rectangle {
                        anchors.fill: parent
                        radius: 2
                        color: "#FFFFFFFF"
                        border.color: "#FFD3D3D3"
                        border.width: 1
                    }
                    PreviewPageItem {
                        objectName: "PageImage"
                        anchors.fill: parent
                        image: root.dialog ? root.dialog.PreviewImage : null
                    }
                }
            }
        }

        Item {
            width: parent.width
            height: 42 + 22

            // Beside the buttons, so that they keep their place (20 above the window's edge) and
            // the window its size when a job fails.
            Label {
                objectName: "PrintError"
                anchors.left: parent.left
                anchors.leftMargin: 25
                anchors.right: buttonRow.left
                anchors.rightMargin: 20
                anchors.verticalCenter: buttonRow.verticalCenter
                visible: text.length > 0
                wrapMode: Text.Wrap
                maximumLineCount: 3
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignRight
                StyleClass.text: StyleClass.Txt
                color: Theme.ErrorBrush
                text: root.dialog ? root.dialog.ErrorText : ""
            }
            Row {
                id: buttonRow

                objectName: "BottomBorder"
                anchors.right: parent.right
                anchors.rightMargin: 25
                y: 2
                spacing: 15

                Button {
                    objectName: "CancelButton"
                    width: 140
                    height: 42
                    StyleClass.frame: StyleClass.ButtonBorder
                    StyleClass.hover: StyleClass.AltHover
                    text: root.vm.Translation.Cancel
                    ToolTip.text: text
                    ToolTip.visible: hovered
                    onClicked: root.dialog.CancelCommand.execute(undefined)
                }
                Button {
                    objectName: "PrintButton"
                    width: 140
                    height: 42
                    StyleClass.frame: StyleClass.ButtonBorder
                    StyleClass.hover: StyleClass.AccentHover
                    // A job at a time: the button rests while one runs.
                    enabled: root.dialog !== null && !root.processing && root.settings !== null
                             && (!root.dialog.IsPdfPrinter || root.dialog.PdfPath.length > 0)
                    text: root.vm.Translation.Print
                    ToolTip.text: text
                    ToolTip.visible: hovered
                    onClicked: root.dialog.PrintCommand.execute(undefined)
                }
            }
        }
    }
}
