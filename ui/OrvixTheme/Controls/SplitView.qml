pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T

// Every SplitView: its splitters draw nothing of their own; each is at least 1 x 1 and can be dragged.
T.SplitView {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    handle: Item {
        implicitWidth: 1
        implicitHeight: 1
    }
}
