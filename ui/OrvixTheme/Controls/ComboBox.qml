pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Mervane.Ui

// Every ComboBox: four one-unit edge lines in its own borderColor around the selected item (or the
// placeholder text) and a filled down arrow; a press anywhere on it opens or closes the list. Under
// the pointer the edges turn to the secondary border colour; while the list is open the bottom edge,
// where the list joins, turns to a faint tertiary line; with the keyboard focus they are accent
// lines. The list is at least as wide as the box and at most maxDropDownHeight (200) high, on the
// drop-down background with side and bottom lines, scrolling with the main scroll bar and the middle
// button. A press gives the box the keyboard focus, so that the open list has its keys: Up and Down
// move in it, Enter chooses, Escape closes only the list. StyleClass.input: the framed box of the
// tool views.
//   backgroundColor, borderColor, foreground, placeholderText, placeholderForeground, maxDropDownHeight
T.ComboBox {
    id: control

    readonly property bool framed: control.StyleClass.input
    property color backgroundColor: framed ? Theme.SecondaryBackgroundColor : "transparent"
    property color borderColor: framed ? Theme.MainBorderColor : "transparent"
    // The list's text: in its frame the main text colour, else the page's text colour.
    property color foreground: framed ? Theme.MainTextColor : Theme.PageTextColor
    // Shown while nothing is selected.
    property string placeholderText
    property color placeholderForeground: Theme.PlaceholderTextColor
    property real maxDropDownHeight: 200
    readonly property bool open: popup.visible
    // Keyboard focus: accent edges, unless the pointer or the open list colours them.
    readonly property color edgeColor: hovered || open ? Theme.SecondaryBorderColor
                                     : visualFocus ? Theme.AccentColor : borderColor

    // The text the view shows as this list's label (a heading or caption beside it): assistive tools
    // read it as its name, else its tooltip, else its placeholder.
    property Text label: null
    Accessible.name: label ? label.text : T.ToolTip.text.length > 0 ? T.ToolTip.text : placeholderText
    hoverEnabled: true
    padding: 4
    font: framed ? Qt.font({ family: "Roboto", weight: Font.Medium, pixelSize: 12 }) : Qt.application.font
    implicitHeight: Math.max(20, implicitContentHeight + topPadding + bottomPadding + 2)
    implicitWidth: Math.max(implicitBackgroundWidth, implicitContentWidth + leftPadding + rightPadding + 2)

    delegate: T.ItemDelegate {
        id: item

        required property int index
        required property var model
        required property var modelData
        readonly property bool selected: control.currentIndex === index

        width: ListView.view ? ListView.view.width : implicitWidth
        implicitWidth: implicitContentWidth + leftPadding + rightPadding
        implicitHeight: implicitContentHeight + topPadding + bottomPadding
        leftPadding: 10
        rightPadding: 10
        topPadding: 5
        bottomPadding: 5
        hoverEnabled: true
        // The keyboard's place in the list.
        highlighted: control.highlightedIndex === index
        text: control.textRole ? (Array.isArray(control.model) ? modelData[control.textRole] : model[control.textRole])
                               : modelData
        Accessible.name: text

        contentItem: Text {
            text: item.text
            font: control.font
            color: item.selected || item.hovered ? Theme.SecondaryTextColor : control.foreground
            textFormat: Text.PlainText
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            objectName: "itemBackground"
            color: item.selected ? Theme.AccentColor : item.hovered ? Theme.SecondaryAccentColor : "transparent"
            border.color: Theme.SecondaryAccentColor
            border.width: item.highlighted ? 1 : 0
        }
    }

    contentItem: Item {
        implicitWidth: selection.implicitWidth + 22
        implicitHeight: selection.implicitHeight

        Text {
            id: selection
            anchors.fill: parent
            anchors.rightMargin: 22
            // Clear of the edge line and the toggle's own margin.
            leftPadding: 5
            text: control.currentIndex >= 0 ? control.displayText : control.placeholderText
            font: control.font
            color: control.currentIndex >= 0 ? control.foreground : control.placeholderForeground
            textFormat: Text.PlainText
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
        }
        VectorIcon {
            objectName: "arrow"
            kind: VectorIcon.Geometry
            anchors.right: parent.right
            anchors.rightMargin: 5 - control.rightPadding + 1
            anchors.verticalCenter: parent.verticalCenter
            width: 17
            height: 17
            icon: "FilledArrowDownGeometry"
            color: control.foreground
        }
        // The box opens on the press, not on the release.
        MouseArea {
            anchors.fill: parent
            anchors.margins: -control.padding
            onPressed: {
                if (control.focusPolicy !== Qt.NoFocus && control.focusPolicy !== Qt.TabFocus)
                    control.forceActiveFocus(Qt.MouseFocusReason);
                control.popup.visible ? control.popup.close() : control.popup.open();
            }
        }
    }

    background: Item {
        objectName: "box"
        implicitWidth: 120
        implicitHeight: 20
        opacity: control.enabled ? 1 : Theme.ThemeDisabledOpacity

        Rectangle {
            anchors.fill: parent
            color: control.backgroundColor
        }
        Rectangle {
            objectName: "leftEdge"
            width: 1
            height: parent.height
            color: control.edgeColor
        }
        Rectangle {
            objectName: "topEdge"
            width: parent.width
            height: 1
            color: control.edgeColor
        }
        Rectangle {
            objectName: "rightEdge"
            x: parent.width - 1
            width: 1
            height: parent.height
            color: control.edgeColor
        }
        Rectangle {
            objectName: "bottomEdge"
            y: parent.height - 1
            width: parent.width
            height: 1
            color: control.open ? Theme.TertiaryBorderColor : control.edgeColor
            opacity: control.open ? 0.4 : 1
        }
    }

    popup: T.Popup {
        y: control.height
        width: control.width
        implicitHeight: Math.min(control.maxDropDownHeight, dropList.view.contentHeight + 1)
        padding: 0
        leftPadding: 1
        rightPadding: 1
        bottomPadding: 1
        closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutsideParent

        contentItem: ListScrollPart {
            id: dropList
            model: control.delegateModel
            currentIndex: control.highlightedIndex
        }
        background: Rectangle {
            objectName: "dropDown"
            color: Theme.DropDownBgColor

            Rectangle {
                width: 1
                height: parent.height
                color: Theme.SecondaryBorderColor
            }
            Rectangle {
                x: parent.width - 1
                width: 1
                height: parent.height
                color: Theme.SecondaryBorderColor
            }
            Rectangle {
                y: parent.height - 1
                width: parent.width
                height: 1
                color: Theme.SecondaryBorderColor
            }
        }
    }
}
