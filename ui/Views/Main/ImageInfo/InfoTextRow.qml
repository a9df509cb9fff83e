pragma ComponentBehavior: Bound
import QtQuick
import Mervane.Ui

// InfoTextRow: a row whose value is a text of the EXIF view model. Typing changes the view model at
// once; Enter or Tab (Shift+Tab too) asks the controller to write it into the file, and Tab still
// moves the focus on. A read-only box shows its value on the disabled background.
InfoRow {
    id: row

    required property ExifViewModel exif
    required property ImageInfoController controller
    // The EXIF view model's property shown and written.
    required property string field
    property bool readOnly: false
    property real boxWidth: 180

    copyText: exif ? exif[field] : ""

    FuncTextBox {
        objectName: row.field + "Box"
        width: Math.max(60, row.boxWidth)
        height: 32
        text: row.exif ? row.exif[row.field] : ""
        readOnly: row.readOnly
        StyleClass.input: true
        onTextEdited: row.controller.setFieldText(row.field, text)
        Keys.onReturnPressed: row.controller.editField(row.field)
        Keys.onEnterPressed: row.controller.editField(row.field)
        Keys.onTabPressed: event => {
            row.controller.editField(row.field)
            event.accepted = false
        }
        Keys.onBacktabPressed: event => {
            row.controller.editField(row.field)
            event.accepted = false
        }
    }
}
