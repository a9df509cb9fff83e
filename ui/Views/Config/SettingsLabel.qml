// A label or value text of a settings page: bold 12, 300 wide at most.
pragma ComponentBehavior: Bound
import QtQuick
import Mervane.Ui

Text {
    property real topGap: 10
    property real bottomGap: 10

    width: Math.min(implicitWidth, 300)
    topPadding: topGap
    bottomPadding: bottomGap
    wrapMode: Text.Wrap
    color: Theme.PageTextColor
    opacity: enabled ? 1 : Theme.ThemeDisabledOpacity
    font.family: "Roboto"
    font.weight: Font.Bold
    font.pixelSize: 12
}
