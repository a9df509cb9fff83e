pragma ComponentBehavior: Bound
import QtQuick
import Mervane.Ui

// InfoRow: the standard row of the image-information view: a label 100 wide (a longer one wraps
// onto a second line rather than being cut), the value box (the row's content, 5 from the label) and
// a copy button that copies copyText and shows while the view is wide enough. The label names the
// value box for assistive tools.
//   chromeWidth: what the row takes besides its value box (padding, label, gap, copy button)
Row {
    id: row

    // The window's layout model; may be null while the window closes.
    required property ImageInfoWindowViewModel info
    property string label
    property string copyText
    // The copy button's name for assistive tools (the Copy text).
    property string copyName
    default property alias valueBox: slot.data
    readonly property real labelWidth: row.info ? row.info.TextWidth : 100
    readonly property real chromeWidth: leftPadding + rightPadding + labelWidth + boxGap
                                        + (copy.visible ? copy.width : 0)

    // The value box's distance from its label.
    readonly property real boxGap: 5

    spacing: 0

    Text {
        width: row.labelWidth
        topPadding: 8
        rightPadding: 2
        text: row.label
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.MainTextColor
        font.family: "Roboto"
        font.weight: Font.Medium
        font.pixelSize: 12
    }

    Item {
        width: row.boxGap + slot.width
        height: slot.height

        Item {
            id: slot
            x: row.boxGap
            width: childrenRect.x + childrenRect.width
            height: Math.max(32, childrenRect.y + childrenRect.height)
        }
    }

    Binding {
        target: slot.children.length > 0 ? slot.children[0] : null
        property: "Accessible.name"
        value: row.label
    }

    CopyButton {
        id: copy
        copyText: row.copyText
        Accessible.name: row.copyName
        // What it copies: the row's value, named by its label.
        Accessible.description: row.label
        visible: row.info ? row.info.IsCopyButtonEnabled : false
        StyleClass.hover: StyleClass.AltHover
    }
}
