// The file search: type part of a name to see the folder's matching files, best first, with the
// matched part in the accent colour; a result opens its file; a whole number and Enter jumps to that
// position. Up and Down move between the box and the results. It closes when the shown file changes.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mervane.Ui

AnimatedPopUp {
    id: root

    required property MainViewModel vm

    objectName: "FileSearchDialog"
    clickingOutsideCloses: true
    padding: 10
    onOpened: {
        searchBox.forceActiveFocus();
        controller.prepare();
    }

    FileSearchController {
        id: controller

        vm: root.vm
        text: searchBox.text
        onCloseRequested: root.animatedClosing(true)
    }

    // Down (and an Enter after it) typed before the text's results are in act once they are.
    property bool downQueued: false
    property bool enterQueued: false

    Connections {
        target: controller
        function onPublished() {
            if (root.downQueued)
                Qt.callLater(root.takeQueuedKeys);
        }
    }

    function takeQueuedKeys(): void {
        const first = list.itemAtIndex(0) as Button;
        const enter = root.enterQueued;
        root.downQueued = false;
        root.enterQueued = false;
        if (!first)
            return;
        first.forceActiveFocus();
        if (enter)
            first.clicked();
    }

    Keys.onPressed: event => {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            event.accepted = controller.enterPressed();
            if (!event.accepted && root.downQueued) {
                root.enterQueued = true;
                event.accepted = true;
            }
        } else if (event.key === Qt.Key_Down && searchBox.activeFocus && controller.pending) {
            root.downQueued = true;
            controller.flush();
            event.accepted = true;
        } else if (event.key === Qt.Key_Up || event.key === Qt.Key_Down) {
            const next = root.Window.activeFocusItem ? root.Window.activeFocusItem.nextItemInFocusChain(event.key === Qt.Key_Down) : null;
            if (next)
                next.forceActiveFocus();
            event.accepted = true;
        }
    }

    Column {
        width: 425

        Item {
            width: 425
            height: searchBox.height + 5

            TextField {
                id: searchBox

                objectName: "SearchBox"
                width: 425
                leftPadding: 27
                placeholderText: root.vm.Translation.Search
                font.family: "Roboto"
                Keys.forwardTo: [root]
            }
            PathIcon {
                x: 7
                anchors.verticalCenter: searchBox.verticalCenter
                width: 16
                height: 16
                iconData: "SearchGeometry"
            }
        }

        Rectangle {
            objectName: "SearchResults"
            width: 425
            height: Math.min(400, list.contentHeight)
            visible: controller.results !== null && controller.results.count > 0
            color: "#10000000"
            border.color: Theme.MainBorderColor
            radius: 6
            clip: true

            ScrollView {
                anchors.fill: parent

                ListView {
                    id: list

                    model: controller.results
                    boundsBehavior: Flickable.StopAtBounds
                    delegate: Button {
                        id: result

                        objectName: "SearchResult"
                        required property string fileName
                        required property string filePath
                        required property int matchStart
                        required property int matchEnd

                        width: ListView.view.width
                        focusPolicy: Qt.StrongFocus
                        leftPadding: 5
                        rightPadding: 5
                        topPadding: 10
                        bottomPadding: 10
                        backgroundColor: "transparent"
                        StyleClass.hover: StyleClass.NoBorderHover
                        // The chosen result, the one Enter opens, is the focused one: it shows the
                        // focus border; the pointer only lights a row up.
                        StyleClass.focusBorder: true
                        contentItem: HighlightableTextBlock {
                            text: result.fileName
                            foreground: Theme.MainTextColor
                            highlightBrush: Theme.AccentColor
                            highlightStart: result.matchStart
                            highlightEnd: result.matchEnd
                        }
                        Keys.forwardTo: [root]
                        Keys.onReturnPressed: result.clicked()
                        Keys.onEnterPressed: result.clicked()
                        onClicked: controller.openResult(result.filePath)
                    }
                }
            }
        }
    }
}
