// A scroll viewer with middle-button auto-scroll (AutoScrollController): the content scrolls by
// itself while the pointer is away from the press point, shown by a sign at that point.
import QtQuick
import QtQuick.Controls.Basic
import Mervane.Ui

AutoScrollController {
    id: root

    default property alias content: flick.flickableData
    property alias flickable: flick
    property alias contentWidth: flick.contentWidth
    property alias contentHeight: flick.contentHeight
    property alias contentX: flick.contentX
    property alias contentY: flick.contentY

    clip: true
    extent: Qt.size(flick.contentWidth, flick.contentHeight)
    viewport: Qt.size(flick.width, flick.height)

    onScrollBy: (dx, dy) => {
        flick.contentX = Math.max(0, Math.min(flick.contentX + dx, flick.contentWidth - flick.width));
        flick.contentY = Math.max(0, Math.min(flick.contentY + dy, flick.contentHeight - flick.height));
    }

    Flickable {
        id: flick

        anchors.fill: parent
        // Scrolled by the bars, the keys and auto-scroll; a drag belongs to the content.
        interactive: false
        boundsBehavior: Flickable.StopAtBounds

        ScrollBar.vertical: ScrollBar {
            policy: root.verticalScrollBarVisibility === 3 ? ScrollBar.AlwaysOn
                : root.verticalScrollBarVisibility === 1 ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff
        }
        ScrollBar.horizontal: ScrollBar {
            policy: root.horizontalScrollBarVisibility === 3 ? ScrollBar.AlwaysOn
                : root.horizontalScrollBarVisibility === 1 ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff
        }
    }

    AutoScrollSign {
        x: root.autoScrollOrigin.x
        y: root.autoScrollOrigin.y
        z: 1
        visible: root.signVisible
        rotation: root.signRotation
    }
}
