pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Mervane.Ui

// Every TabBar (a tab strip), placed by `placement` on the side of the content it heads: Qt.TopEdge
// (default) or Qt.BottomEdge lay the tabs in a row, Qt.LeftEdge or Qt.RightEdge in a column whose
// tabs take the strip's width. `stripPadding` is the room on the content's far side of the strip
// (4 above a top strip, 4 left of a left strip, and so on); a view places the content 4 away again.
T.TabBar {
    id: control

    property int placement: Qt.TopEdge
    readonly property bool vertical: placement === Qt.LeftEdge || placement === Qt.RightEdge

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding)
    spacing: 0
    topPadding: placement === Qt.TopEdge ? 4 : 0
    bottomPadding: placement === Qt.BottomEdge ? 4 : 0
    leftPadding: placement === Qt.LeftEdge ? 4 : 0
    rightPadding: placement === Qt.RightEdge ? 4 : 0
    font.family: "Roboto"
    font.weight: Font.Medium

    contentItem: ListView {
        objectName: "strip"
        model: control.contentModel
        currentIndex: control.currentIndex
        orientation: control.vertical ? ListView.Vertical : ListView.Horizontal
        spacing: control.spacing
        boundsBehavior: Flickable.StopAtBounds
        flickableDirection: Flickable.AutoFlickIfNeeded
        snapMode: ListView.SnapToItem
        highlightMoveDuration: 0
        highlightRangeMode: ListView.ApplyRange
        preferredHighlightBegin: 40
        preferredHighlightEnd: width - 40
    }
    background: Item {}
}
