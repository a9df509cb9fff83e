pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Mervane.Ui

// Every ScrollView: the content on a transparent ground, the style's scroll bars beside and below it
// (they take room from the content, never lie over it) and, while both bars show, the corner square
// between them in the main background colour. A bar shows by its policy: AsNeeded while the content
// overflows, AlwaysOn always, AlwaysOff never. One arrow step moves 16 through the content. A
// Flickable given as the only child (a ListView, say) is the one scrolled.
T.ScrollView {
    id: control

    // Whether each bar takes room; settled after the sizes change (a bar that shows narrows the
    // content, which may then grow the other way), so that no binding feeds back into itself.
    property bool verticalShown: false
    property bool horizontalShown: false
    readonly property real lineStep: 16

    function settleBars() {
        const verticalPolicy = verticalBar.policy
        const horizontalPolicy = horizontalBar.policy
        const overflowsDown = contentHeight > height - (horizontalShown ? horizontalBar.height : 0) + 0.5
        verticalShown = verticalPolicy === T.ScrollBar.AlwaysOn
                        || (verticalPolicy === T.ScrollBar.AsNeeded && overflowsDown)
        const overflowsAcross = contentWidth > width - (verticalShown ? verticalBar.width : 0) + 0.5
        horizontalShown = horizontalPolicy === T.ScrollBar.AlwaysOn
                          || (horizontalPolicy === T.ScrollBar.AsNeeded && overflowsAcross)
    }
    onWidthChanged: Qt.callLater(settleBars)
    onHeightChanged: Qt.callLater(settleBars)
    onContentWidthChanged: Qt.callLater(settleBars)
    onContentHeightChanged: Qt.callLater(settleBars)
    onVerticalShownChanged: Qt.callLater(settleBars)
    onHorizontalShownChanged: Qt.callLater(settleBars)
    Component.onCompleted: settleBars()

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding)
    rightPadding: !mirrored && verticalShown ? verticalBar.implicitWidth : 0
    leftPadding: mirrored && verticalShown ? verticalBar.implicitWidth : 0
    bottomPadding: horizontalShown ? horizontalBar.implicitHeight : 0

    ScrollBar.vertical: ScrollBar {
        id: verticalBar
        objectName: "verticalScrollBar"
        parent: control
        orientation: Qt.Vertical
        x: control.mirrored ? 0 : control.width - width
        y: 0
        height: control.height - control.bottomPadding
        visible: control.verticalShown
        onPolicyChanged: Qt.callLater(control.settleBars)
        stepSize: control.contentHeight > 0 ? control.lineStep / control.contentHeight : 0
    }
    ScrollBar.horizontal: ScrollBar {
        id: horizontalBar
        objectName: "horizontalScrollBar"
        parent: control
        orientation: Qt.Horizontal
        x: control.leftPadding
        y: control.height - height
        width: control.width - control.leftPadding - control.rightPadding
        visible: control.horizontalShown
        onPolicyChanged: Qt.callLater(control.settleBars)
        stepSize: control.contentWidth > 0 ? control.lineStep / control.contentWidth : 0
    }

    background: Rectangle {
        objectName: "scrollViewBackground"
        color: "#00ffffff"

        Rectangle {
            objectName: "corner"
            visible: control.verticalShown && control.horizontalShown
            x: control.mirrored ? 0 : control.width - width
            y: control.height - height
            width: verticalBar.width
            height: horizontalBar.height
            color: Theme.MainBackgroundColor
        }
    }
}
