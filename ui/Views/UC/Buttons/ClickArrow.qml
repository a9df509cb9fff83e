// A side arrow over the image (objectName "ClickArrowLeft" or "ClickArrowRight"): a 100 x 200 area at
// the left or right edge with a chevron button in it. A click shows the previous or the next image and
// holding repeats at the navigation speed; a right press on the button opens the quick navigation
// pop-up (elsewhere in the area it reaches the context menu beneath); the wheel goes to the image as
// if the arrow were not there. The arrow fades in on hover only when there is somewhere to go, and
// takes no input while it is not shown.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Shapes
import Mervane.Ui

Item {
    id: root

    required property MainViewModel vm
    // The right arrow (next image); the left one shows the previous image.
    property bool next: false
    readonly property IconButton polyButton: poly
    readonly property Command command: next ? vm.Navigation.NextCommand : vm.Navigation.PreviousCommand
    readonly property bool pointerOver: fade.pointerOver

    width: 100
    height: 200
    opacity: 0

    HoverFade {
        id: fade

        vm: root.vm
        secondTarget: polyHost
        needsNavigation: true
    }

    function setClicked(clicked: bool) {
        if (next)
            vm.MainWindow.IsRightArrowClicked = clicked;
        else
            vm.MainWindow.IsLeftArrowClicked = clicked;
    }

    Item {
        id: polyHost

        objectName: "PolyButtonHost"
        anchors.left: root.next ? undefined : parent.left
        anchors.right: root.next ? parent.right : undefined
        anchors.verticalCenter: parent.verticalCenter
        width: 50
        height: 60
        // Not shown, it is not there: clicks and presses reach the image beneath.
        enabled: root.opacity > 0

        IconButton {
            id: poly

            objectName: "PolyButton"
            Accessible.name: root.next ? root.vm.Translation.NextImage : root.vm.Translation.PrevImage
            anchors.fill: parent
            backgroundColor: Theme.AltBackgroundColor
            borderColor: Theme.MainBorderColor
            borderWidth: 1
            topLeftRadius: root.next ? 2 : 0
            bottomLeftRadius: root.next ? 2 : 0
            topRightRadius: root.next ? 0 : 2
            bottomRightRadius: root.next ? 0 : 2
            StyleClass.hover: StyleClass.Hover
            enabled: root.command !== null
            busy: root.command !== null && root.command.IsExecuting
            onPressed: interval = UIHelper.buttonInterval()
            onClicked: {
                root.setClicked(true);
                root.command.execute(undefined);
            }
            // The pointer comes back here when the click moved the window under it.
            Component.onCompleted: PointerReturnButtons.setButton(root.next ? PointerReturnButtons.ClickArrowRight
                                                                            : PointerReturnButtons.ClickArrowLeft, root)

            contentItem: Item {
                // The chevron, drawn from its outline on a 512-unit grid: 192 x 320 units scaled into 20 x 40.
                Shape {
                    anchors.centerIn: parent
                    anchors.horizontalCenterOffset: root.next ? 2.5 : -2.5
                    anchors.verticalCenterOffset: 2.5
                    width: 20
                    height: 40 * 320 / 384
                    layer.enabled: true
                    layer.samples: 4

                    ShapePath {
                        fillColor: poly.hovered ? Theme.SecondaryTextColor : Theme.MainTextColor
                        strokeWidth: -1
                        scale: Qt.size(20 / 192, 20 / 192)
                        PathSvg {
                            path: root.next ? "M0,32.4 L32.3,0 L192,160 L32.3,320 L0,287.6 L127.3,160 Z"
                                            : "M192,32.4 L159.7,0 L0,160 L159.7,320 L192,287.6 L64.7,160 Z"
                        }
                    }
                }
            }

            MouseArea {
                objectName: "NavigationPress"
                anchors.fill: parent
                acceptedButtons: Qt.RightButton
                onPressed: root.vm.MainWindow.OpenNavigationDialog()
            }
        }
    }

    // A click that moved no window leaves no flag behind for a later, unrelated resize.
    ClickedFlagExpiry {
        command: root.command
        onExpired: root.setClicked(false)
    }
}
