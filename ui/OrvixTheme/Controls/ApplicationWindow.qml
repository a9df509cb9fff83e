pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Mervane.Ui

// Every ApplicationWindow (the tool windows' frame): a window without the system's frame, since the
// program draws its own title area, in the main text colour and on a solid fill of the menu
// background colour. The fill stays solid: a desktop without a compositor grants no alpha, and
// there is no portable blur to show through it anyway.
T.ApplicationWindow {
    id: window

    property color foreground: Theme.MainTextColor

    flags: Qt.Window | Qt.FramelessWindowHint
    color: Qt.rgba(Theme.MenuBackgroundColor.r, Theme.MenuBackgroundColor.g, Theme.MenuBackgroundColor.b, 1)
    font.family: "Roboto"
    font.weight: Font.Medium
}
