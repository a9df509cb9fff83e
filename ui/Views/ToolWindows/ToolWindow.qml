// The frame of every tool window: a borderless window with its outer border, the title bar
// (application image, optional items, title, minimise and close), a separator and the hosted view
// on the theme's texture. A press on any free part moves the window; Escape closes it; a resizable
// window resizes on its 6-pixel edges. Use it as the root of a tool window's markup:
//
//     ToolWindow {
//         id: window
//         titleText: vm.Translation.ImageInfo                 // the bar's text, follows the language
//         Component.onCompleted: title = GenericWindowHelper.windowTitle("ImageInfo", " - Mervane")
//         ImageInfoView { anchors.fill: parent; vm: window.vm }  // the hosted view
//     }
//
// The launcher gives `vm` (the main view model). The title area takes its colours from the palette's
// bar roles, so a switch into or out of the glass theme reaches an open window at once.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mervane.Ui

ApplicationWindow {
    id: root

    required property MainViewModel vm
    // The title bar's text.
    property string titleText
    // The line under the title bar.
    property bool separator: true
    // A resizable window keeps the size it is given; otherwise it takes the size of its view.
    property bool resizable: false
    // The close button's tooltip ("" for none).
    property string closeToolTip
    // Escape closes on its release, and only while the main window's Escape close is allowed (a
    // window whose controls take Escape themselves); otherwise on its press.
    property bool escapeOnRelease: false
    // The hosted view: the window's child item (anchor it to fill its parent).
    default property alias view: viewHost.data
    // Items shown after the application image (the settings window's back and forward buttons).
    property alias titleBarItems: titleBarExtra.data
    // Items shown before the minimise button (the effects window's menu button).
    property alias titleBarTrailingItems: titleBarTrailing.data
    readonly property Item hostedView: viewHost.children.length > 0 ? viewHost.children[0] : null
    readonly property real titleBarHeight: Theme.TopBorderHeight
    readonly property real chromeHeight: 2 + titleBarHeight + (separator ? 1 : 0)

    // Frameless from the style's window look; the tool windows keep the main background.
    color: Theme.MainBackgroundColor

    // A window that is not resizable takes its view's size, and keeps it (its dialogs have windows
    // of their own); on a screen smaller than that it keeps to the screen's free area and its view
    // scrolls.
    readonly property real naturalWidth: Math.max(titleBar.implicitWidth, hostedView ? hostedView.implicitWidth : 0) + 2
    readonly property real naturalHeight: chromeHeight + (hostedView ? hostedView.implicitHeight : 0)
    readonly property real contentWidth: Screen.desktopAvailableWidth > 0
                                         ? Math.min(naturalWidth, Screen.desktopAvailableWidth) : naturalWidth
    readonly property real contentHeight: Screen.desktopAvailableHeight > 0
                                          ? Math.min(naturalHeight, Screen.desktopAvailableHeight) : naturalHeight
    // The 6-pixel edges and corners of a resizable window hand a drag to the window system.
    component Edge: MouseArea {
        property int edges
        enabled: root.resizable
        visible: root.resizable
        z: 20
        onPressed: root.startSystemResize(edges)
    }

    // Explicit: the default property of this window takes the hosted view. The frame sits in the
    // window's content item, where the focus goes back when a pop-up (a menu, a file chooser) closes,
    // so that its keys (Escape) work again at once.
    contentData: [
        Binding { target: root; property: "width"; value: root.contentWidth; when: !root.resizable },
        Binding { target: root; property: "height"; value: root.contentHeight; when: !root.resizable },
        Binding { target: root; property: "minimumWidth"; value: root.contentWidth; when: !root.resizable },
        Binding { target: root; property: "maximumWidth"; value: root.contentWidth; when: !root.resizable },
        Binding { target: root; property: "minimumHeight"; value: root.contentHeight; when: !root.resizable },
        Binding { target: root; property: "maximumHeight"; value: root.contentHeight; when: !root.resizable },
        Item {
            id: frame

            anchors.fill: parent
            focus: true
            // The window's own content area would take the first focus otherwise.
            Component.onCompleted: forceActiveFocus()
            Keys.onPressed: event => {
                if (event.key === Qt.Key_Escape && !root.escapeOnRelease) {
                    event.accepted = true;
                    GenericWindowHelper.closeOnEscape(root);
                }
            }
            Keys.onReleased: event => {
                if (event.key === Qt.Key_Escape && root.escapeOnRelease)
                    event.accepted = GenericWindowHelper.closeOnEscapeRelease(root);
            }

            // Presses that no control takes move the window, whichever button.
            MouseArea {
                objectName: "moveArea"
                anchors.fill: parent
                acceptedButtons: Qt.AllButtons
                onPressed: root.startSystemMove()
            }

            Item {
                id: titleBar

                objectName: "titleBar"
                x: 1
                y: 1
                width: parent.width - 2
                height: root.titleBarHeight
                implicitWidth: iconBorder.width + titleBarExtra.implicitWidth + titleLabel.implicitWidth
                               + titleBarTrailing.implicitWidth + minimizeButton.width + closeButton.width

                Rectangle {
                    id: iconBorder

                    width: 34
                    height: parent.height
                    color: Theme.TitleBarButtonBackgroundColor

                    Image {
                        anchors.centerIn: parent
                        width: 20
                        height: 25
                        fillMode: Image.PreserveAspectFit
                        source: "qrc:/mervane/Assets/mervane-icon.png"
                        sourceSize.width: 40
                        sourceSize.height: 40
                    }
                    SideBorders {
                        rightLine: true
                    }
                }
                Row {
                    id: titleBarExtra

                    anchors.left: iconBorder.right
                    height: parent.height
                }
                Text {
                    id: titleLabel

                    objectName: "titleText"
                    anchors.left: titleBarExtra.right
                    anchors.right: titleBarTrailing.left
                    height: parent.height
                    leftPadding: 30
                    rightPadding: 8
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    text: root.titleText
                    color: Theme.BarTextColor
                    font.family: "Roboto"
                    font.weight: Font.Medium
                    font.pixelSize: 12

                    Rectangle {
                        z: -1
                        anchors.fill: parent
                        color: Theme.TitleBarBackgroundColor
                    }
                }
                Row {
                    id: titleBarTrailing

                    anchors.right: minimizeButton.left
                    height: parent.height
                }
                IconButton {
                    id: minimizeButton

                    objectName: "minimizeButton"
                    Accessible.name: root.vm.Translation.Minimize
                    anchors.right: closeButton.left
                    width: 30
                    height: parent.height
                    iconData: "MinimizeGeometry"
                    iconWidth: 12
                    iconHeight: 12
                    isRepeatEnabled: false
                    StyleClass.hover: StyleClass.Hover
                    backgroundColor: Theme.TitleBarButtonBackgroundColor
                    foreground: Theme.BarTextColor
                    onClicked: root.showMinimized()

                    SideBorders {
                        leftLine: true
                        rightLine: true
                    }
                }
                IconButton {
                    id: closeButton

                    objectName: "closeButton"
                    Accessible.name: root.vm.Translation.Close
                    anchors.right: parent.right
                    width: 30
                    height: parent.height
                    iconData: "CloseGeometry"
                    iconWidth: 10
                    iconHeight: 10
                    isRepeatEnabled: false
                    StyleClass.hover: StyleClass.Hover
                    backgroundColor: Theme.TitleBarButtonBackgroundColor
                    foreground: Theme.BarTextColor
                    ToolTip.visible: hovered && root.closeToolTip.length > 0
                    ToolTip.text: root.closeToolTip
                    onClicked: root.close()
                }
                Rectangle {
                    visible: !root.separator
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    color: Theme.MainBorderColor
                }
            }
            Rectangle {
                id: separatorLine

                anchors.top: titleBar.bottom
                x: 1
                width: parent.width - 2
                height: root.separator ? 1 : 0
                color: Theme.BarSeparatorColor
            }
            NoisyTextureFill {
                anchors.fill: viewScroll
            }
            // The hosted view at its own size; it scrolls only where the screen keeps the window
            // smaller (by its bars and the wheel: a drag on a free part still moves the window).
            Flickable {
                id: viewScroll

                objectName: "viewScroll"
                anchors.top: separatorLine.bottom
                anchors.bottom: parent.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottomMargin: 1
                anchors.leftMargin: 1
                anchors.rightMargin: 1
                contentWidth: viewHost.width
                contentHeight: viewHost.height
                interactive: false
                clip: overflows
                boundsBehavior: Flickable.StopAtBounds
                readonly property bool overflowsAcross: !root.resizable && root.naturalWidth > root.contentWidth + 0.5
                readonly property bool overflowsDown: !root.resizable && root.naturalHeight > root.contentHeight + 0.5
                readonly property bool overflows: overflowsAcross || overflowsDown
                ScrollBar.vertical: ScrollBar {
                    visible: viewScroll.overflowsDown
                    policy: ScrollBar.AlwaysOn
                }
                ScrollBar.horizontal: ScrollBar {
                    visible: viewScroll.overflowsAcross
                    policy: ScrollBar.AlwaysOn
                }

                // Turns of the wheel that no control of the view takes scroll it.
                MouseArea {
                    width: viewHost.width
                    height: viewHost.height
                    enabled: viewScroll.overflows
                    acceptedButtons: Qt.NoButton
                    onWheel: wheel => {
                        const step = wheel.angleDelta.y !== 0 ? -wheel.angleDelta.y : -wheel.angleDelta.x;
                        if (viewScroll.overflowsDown && wheel.angleDelta.y !== 0)
                            viewScroll.contentY = Math.max(0, Math.min(viewScroll.contentY + step,
                                                                       viewScroll.contentHeight - viewScroll.height));
                        else if (viewScroll.overflowsAcross)
                            viewScroll.contentX = Math.max(0, Math.min(viewScroll.contentX + step,
                                                                       viewScroll.contentWidth - viewScroll.width));
                    }
                }
                Item {
                    id: viewHost

                    objectName: "viewHost"
                    width: viewScroll.overflowsAcross ? root.naturalWidth - 2 : viewScroll.width
                    height: viewScroll.overflowsDown ? root.naturalHeight - root.chromeHeight : viewScroll.height
                }
            }
            Rectangle {
                anchors.fill: parent
                color: "transparent"
                border.color: Theme.WindowBorderColor
                border.width: 1
            }
            // The save and open dialogs of this window, in windows of their own over it.
            SaveTargetHost {
                anchors.fill: parent
            }
            OpenDialogHost {
                anchors.fill: parent
            }
        },
        Edge {
            edges: Qt.LeftEdge
            x: 0; y: 6; width: 6; height: root.height - 12
            cursorShape: Qt.SizeHorCursor
        },
        Edge {
            edges: Qt.RightEdge
            x: root.width - 6; y: 6; width: 6; height: root.height - 12
            cursorShape: Qt.SizeHorCursor
        },
        Edge {
            edges: Qt.TopEdge
            x: 6; y: 0; width: root.width - 12; height: 6
            cursorShape: Qt.SizeVerCursor
        },
        Edge {
            edges: Qt.BottomEdge
            x: 6; y: root.height - 6; width: root.width - 12; height: 6
            cursorShape: Qt.SizeVerCursor
        },
        Edge {
            edges: Qt.LeftEdge | Qt.TopEdge
            x: 0; y: 0; width: 6; height: 6
            cursorShape: Qt.SizeFDiagCursor
        },
        Edge {
            edges: Qt.RightEdge | Qt.BottomEdge
            x: root.width - 6; y: root.height - 6; width: 6; height: 6
            cursorShape: Qt.SizeFDiagCursor
        },
        Edge {
            edges: Qt.RightEdge | Qt.TopEdge
            x: root.width - 6; y: 0; width: 6; height: 6
            cursorShape: Qt.SizeBDiagCursor
        },
        Edge {
            edges: Qt.LeftEdge | Qt.BottomEdge
            x: 0; y: root.height - 6; width: 6; height: 6
            cursorShape: Qt.SizeBDiagCursor
        }
    ]
}
