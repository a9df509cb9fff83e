// A heading of a settings page: bold, in the secondary text colour, 300 wide at most.
pragma ComponentBehavior: Bound
import QtQuick
import Mervane.Ui

Text {
    property real topGap: 20
    property real bottomGap: 20

    width: Math.min(implicitWidth, 300)
    topPadding: topGap
    bottomPadding: bottomGap
    wrapMode: Text.Wrap
    color: Theme.PageTextColor
    font.family: "Roboto"
    font.weight: Font.Bold
    font.pixelSize: 14
}
