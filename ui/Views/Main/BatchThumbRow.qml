pragma ComponentBehavior: Bound
// One thumbnail row of the batch window: percentage, width or height, its value and its sub-folder;
// every change writes the row's slot.
import QtQuick
import QtQuick.Controls
import Mervane.Ui

Row {
    id: row

    required property int index
    required property BatchResizeViewModel batch
    required property TranslationViewModel texts

    function store() {
        batch.SetThumb(index, output.text, kind.currentIndex, Number(value.text));
    }

    spacing: 8
    Component.onCompleted: store()

    ComboBox {
        id: kind
        objectName: "Thumb" + (row.index + 1) + "ComboBox"
        width: 130
        height: 30
        model: [row.texts.Percentage, row.texts.Width, row.texts.Height]
        onActivated: row.store()
    }
    NumTextBox {
        id: value
        objectName: "Thumb" + (row.index + 1) + "ValueBox"
        width: 80
        height: 30
        text: "50"
        onTextChanged: row.store()
    }
    FuncTextBox {
        id: output
        objectName: "Thumb" + (row.index + 1) + "OutputBox"
        width: 160
        height: 30
        text: row.texts.Thumbnail + (row.index + 1)
        onTextChanged: row.store()
    }
}
