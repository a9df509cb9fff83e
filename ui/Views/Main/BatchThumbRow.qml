pragma ComponentBehavior: Bound
// One thumbnail of the batch window (row `index` + 1 of 7), shown while the chosen count reaches it:
// its label and sub-folder, then percentage, width or height with the value. A new count proposes
// every shown row's sub-folder and percentage afresh; each change of the sub-folder, the kind or the
// value writes the row's slot.
import QtQuick
import QtQuick.Controls
import Mervane.Ui

Column {
    id: row

    required property int index
    required property BatchResizeViewModel batch
    required property TranslationViewModel texts
    // The chosen number of thumbnails.
    required property int count
    readonly property int number: index + 1
    readonly property bool shown: count >= number
    // Percentage, width or height: the row's choice, which a new list of texts (a language switch)
    // shows again.
    property int kindIndex: 0

    // store and propose compare the count themselves: the count's handler may run before `shown`
    // follows it.
    function store() {
        // Whole numbers only; anything else leaves the slot as it was.
        const text = value.text.trim();
        if (row.count < row.number || !/^\+?\d+$/.test(text) || Number(text) > 4294967295)
            return;
        batch.SetThumb(index, output.text, row.kindIndex, Number(text));
    }
    function propose() {
        if (count < number)
            return;
        const name = ThemeConverters.indexToStringSize(count, number);
        const percentage = ThemeConverters.indexToPercentageSize(count, number);
        if (name !== undefined)
            output.text = name;
        if (percentage !== undefined)
            value.text = percentage;
        store();
    }

    visible: shown
    onCountChanged: propose()
    Component.onCompleted: propose()

    Row {
        topPadding: 5
        Text {
            id: outputLabel
            width: 130
            leftPadding: 8
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.MainTextColor
            text: row.texts.Thumbnail + " " + " " + row.number + "\n" + row.texts.OutputFolder
        }
        FuncTextBox {
            id: output
            objectName: "Thumb" + row.number + "OutputBox"
            label: outputLabel
            anchors.verticalCenter: parent.verticalCenter
            width: 410
            height: 32
            onTextChanged: row.store()
        }
    }
    Row {
        leftPadding: 4
        topPadding: 10
        bottomPadding: 15
        Text {
            id: resizeLabel
            width: 125
            leftPadding: 8
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.MainTextColor
            text: row.texts.Resize
        }
        ComboBox {
            id: kind
            objectName: "Thumb" + row.number + "ComboBox"
            label: resizeLabel
            anchors.verticalCenter: parent.verticalCenter
            width: 195
            height: 30
            model: [row.texts.Percentage, row.texts.Width, row.texts.Height]
            currentIndex: model !== undefined ? row.kindIndex : -1
            onActivated: index => {
                row.kindIndex = index;
                row.store();
            }
        }
        FuncTextBox {
            id: value
            objectName: "Thumb" + row.number + "ValueBox"
            // The value is what the list beside it chose (a percentage, a width or a height).
            Accessible.name: kind.displayText
            anchors.verticalCenter: parent.verticalCenter
            width: 200
            height: 32
            onTextChanged: row.store()
        }
    }
}
