pragma ComponentBehavior: Bound
import QtQuick
import Mervane.Ui

// The frame of the style's text boxes (TextField, TextArea): the box's own colours at rest, and its
// border colour by precedence, lowest first: own colour; SecondaryBorderColor under the pointer (not
// read only, not noHoverBorder); AccentColor with the keyboard focus (not read only);
// SecondaryAccentColor while active; ErrorBrush with an error. Disabled or read only, the fill is
// DisabledBackgroundColor.
Rectangle {
    property color backgroundColor: "transparent"
    property color borderColor: "transparent"
    property bool boxEnabled: true
    property bool readOnly: false
    property bool hovered: false
    property bool focused: false
    property bool active: false
    property bool error: false
    property bool noHoverBorder: false

    objectName: "border"
    color: !boxEnabled || readOnly ? Theme.DisabledBackgroundColor : backgroundColor
    border.color: error ? Theme.ErrorBrush
                : active ? Theme.SecondaryAccentColor
                : focused && !readOnly ? Theme.AccentColor
                : hovered && !readOnly && !noHoverBorder ? Theme.SecondaryBorderColor
                : borderColor
}
