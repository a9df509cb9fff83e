// A scroll viewer with middle-button auto-scroll (AutoScrollController): the content scrolls by
// itself while the pointer is away from the press point, shown by a sign at that point.
//   variant  ControlTheme.Default: the bars beside the content (the content area shrinks by a bar's
//            thickness while the bar shows); ControlTheme.Main: the same in the main scroll-bar look;
//            ControlTheme.Inline: floating bars over the content, which keeps the whole area
//   backgroundColor  the content area's fill (not drawn by the Inline look)
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mervane.Ui

AutoScrollController {
    id: root

    default property alias content: flick.flickableData
    property alias flickable: flick
    property alias contentWidth: flick.contentWidth
    property alias contentHeight: flick.contentHeight
    property alias contentX: flick.contentX
    property alias contentY: flick.contentY
    property int variant: ControlTheme.Default
    property color backgroundColor: "transparent"
    readonly property bool floatingBars: variant === ControlTheme.Inline
    readonly property int barVariant: variant === ControlTheme.Main ? ControlTheme.MainScrollbar
                                    : floatingBars ? ControlTheme.Floating : ControlTheme.Default
    // One arrow step moves this far through the content.
    readonly property real lineStep: 16

    clip: true
    extent: Qt.size(flick.contentWidth, flick.contentHeight)
    viewport: Qt.size(flick.width, flick.height)

    onScrollBy: (dx, dy) => {
        flick.contentX = Math.max(0, Math.min(flick.contentX + dx, flick.contentWidth - flick.width));
        flick.contentY = Math.max(0, Math.min(flick.contentY + dy, flick.contentHeight - flick.height));
    }

    // Whether a bar shows for a ScrollBarVisibility value (0 disabled, 1 auto, 2 hidden, 3 visible).
    component ViewerBar: ScrollBar {
        required property int visibility
        variant: root.barVariant
        visible: visibility === 3 || (visibility === 1 && size < 1)
    }

    Rectangle {
        objectName: "contentBackground"
        visible: !root.floatingBars
        width: flick.width
        height: flick.height
        color: root.backgroundColor
    }

    Flickable {
        id: flick

        width: root.width - (!root.floatingBars && verticalBar.visible ? verticalBar.width : 0)
        height: root.height - (!root.floatingBars && horizontalBar.visible ? horizontalBar.height : 0)
        // Scrolled by the bars, the keys and auto-scroll; a drag belongs to the content.
        interactive: false
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: verticalBar
        ScrollBar.horizontal: horizontalBar
    }

    ViewerBar {
        id: verticalBar
        objectName: "verticalScrollBar"
        orientation: Qt.Vertical
        visibility: root.verticalScrollBarVisibility
        x: root.width - width
        height: root.floatingBars ? root.height : flick.height
        stepSize: flick.contentHeight > 0 ? root.lineStep / flick.contentHeight : 0
    }
    ViewerBar {
        id: horizontalBar
        objectName: "horizontalScrollBar"
        orientation: Qt.Horizontal
        visibility: root.horizontalScrollBarVisibility
        y: root.height - height
        width: root.floatingBars ? root.width : flick.width
        stepSize: flick.contentWidth > 0 ? root.lineStep / flick.contentWidth : 0
    }

    AutoScrollSign {
        x: root.autoScrollOrigin.x
        y: root.autoScrollOrigin.y
        z: 1
        visible: root.signVisible
        rotation: root.signRotation
    }
}
