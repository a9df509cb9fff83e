pragma ComponentBehavior: Bound
import QtQuick
import Mervane.Ui

// InfoRow: the standard row of the image-information view: a label 100 wide, the value box (the
// row's content) and a copy button that copies copyText and shows while the view is wide enough.
Row {
    id: row

    // The window's layout model; may be null while the window closes.
    required property ImageInfoWindowViewModel info
    property string label
    property string copyText
    default property alias valueBox: slot.data

    spacing: 0

    Text {
        width: row.info ? row.info.TextWidth : 100
        topPadding: 8
        rightPadding: 2
        text: row.label
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: Theme.MainTextColor
        font.family: "Roboto"
        font.weight: Font.Medium
        font.pixelSize: 12
    }

    Item {
        id: slot
        width: childrenRect.width
        height: Math.max(32, childrenRect.height)
    }

    CopyButton {
        copyText: row.copyText
        visible: row.info ? row.info.IsCopyButtonEnabled : false
        StyleClass.hover: StyleClass.AltHover
    }
}
