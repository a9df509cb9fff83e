// The gallery button in the bottom-right corner while the interface bars are hidden: it opens the
// full gallery, or closes it. The whole 210 x 210 corner fades it in on hover (when there is more than
// one image to show); it is disabled while the bottom gallery is shown or preview mode refuses the
// gallery, and takes no input while it is not shown. The wheel goes to the image as if the button were not there.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Shapes
import Mervane.Ui

Item {
    id: root

    required property MainViewModel vm
    readonly property IconButton innerButton: inner
    readonly property bool pointerOver: fade.pointerOver

    width: 210
    height: 210
    opacity: 0
    visible: vm.MainWindow.AreHiddenUiShortcutsVisible
    enabled: !vm.Gallery.IsBottomGalleryShown

    HoverFade {
        id: fade

        vm: root.vm
        secondTarget: innerHost
        needsNavigation: true
    }

    Item {
        id: innerHost

        anchors.right: parent.right
        anchors.bottom: parent.bottom
        width: 48
        height: 47
        enabled: root.opacity > 0

        IconButton {
            id: inner

            objectName: "InnerButton"
            Accessible.name: root.vm.Translation.ShowImageGallery
            anchors.fill: parent
            backgroundColor: Theme.AltBackgroundColor
            borderColor: Theme.MainBorderColor
            borderWidth: 1
            radius: 0
            topLeftRadius: 45
            isRepeatEnabled: false
            StyleClass.hover: StyleClass.Hover
            readonly property Command command: root.vm.Gallery.ToggleGalleryCommand
            enabled: command !== null && UIHelper.isCommandAllowed(command.Name, root.vm.MainWindow.IsPreviewMode)
            onClicked: command.execute(undefined)

            // A photo behind a framed picture with hills and a sun, each part stretched into its box.
            contentItem: Item {
                component IconPart: Shape {
                    id: part

                    property string path
                    property size bounds

                    layer.enabled: true
                    layer.samples: 4

                    ShapePath {
                        fillColor: inner.look.shownForeground
                        strokeWidth: -1
                        scale: Qt.size(part.width / part.bounds.width, part.height / part.bounds.height)
                        PathSvg {
                            path: part.path
                        }
                    }
                }

                IconPart {
                    x: 20.233
                    y: 14
                    width: 23.901
                    height: 26.318
                    bounds: Qt.size(27.61, 30.39)
                    path: "M27.242,10.47L5.429,0.05C5.173,-0.072,4.868,0.035,4.748,0.287L0,10.223 2.587,10.223 6.073,2.922 24.983,11.956 19.071,24.335 15.741,22.744 15.741,29.289 17.786,30.267C18.042,30.39,18.346,30.28,18.467,30.027L27.484,11.149C27.605,10.897,27.497,10.593,27.242,10.47z"
                }
                IconPart {
                    x: 10
                    y: 21.03
                    width: 22.152
                    height: 19.288
                    bounds: Qt.size(25.198, 21.94)
                    path: "M23.29,16.034L21.76,16.034C20.866,13.747 19.768,10.543 18.102,10.97 16.146,11.47 15.168,16.034 15.168,16.034 15.168,16.034 14.172,10.883 11.414,8.124 8.654,5.367 5.983,16.034 5.983,16.034L2.333,16.034 2.333,2.314 23.29,2.314z M24.688,0L0.511,0C0.228,0,0,0.229,0,0.509L0,21.429C0,21.71,0.228,21.94,0.511,21.94L24.688,21.94C24.97,21.94,25.198,21.71,25.198,21.429L25.198,0.509C25.198,0.229,24.97,0,24.688,0z"
                }
                IconPart {
                    // Drawn at its own size in the bottom-right part of the icon.
                    x: 27
                    y: 26
                    width: 3.422
                    height: 3.42
                    bounds: Qt.size(3.422, 3.42)
                    path: "M1.711,3.42C2.655,3.42 3.422,2.655 3.422,1.71 3.422,0.766 2.655,0 1.711,0 0.765,0 0,0.766 0,1.71 0,2.655 0.765,3.42 1.711,3.42z"
                }
            }
        }
    }
}
