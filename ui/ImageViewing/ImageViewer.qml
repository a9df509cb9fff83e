// The central image view: the layout rotation and mirror around the zoom-and-pan control, the
// image scroll viewer, the image's box and the drawing control, with the zoom previewer over it.
// Everything binds to the main view model; the sizes come from the size calculation.
pragma ComponentBehavior: Bound
import QtQuick
import Mervane.Ui

ImageViewerItem {
    id: viewer

    required property MainViewModel vm
    readonly property OrvixerModel orvixer: vm.Orvixer

    mainViewModel: vm
    zoomPanControl: zoomPan
    mainImage: mainImage
    mainBorder: mainBorder
    imageScrollViewer: scroller

    BrushFill {
        anchors.fill: parent
        brush: viewer.vm.MainWindow.ImageBackground
    }

    // The layout transform: at 90 and 270 degrees the zoom-and-pan control is laid out with width
    // and height swapped and turned about its centre; the mirror scales the whole of it.
    Item {
        id: imageLayoutTransformControl

        anchors.fill: parent
        transform: Scale {
            origin.x: imageLayoutTransformControl.width / 2
            xScale: viewer.mirrorScale

            Behavior on xScale {
                enabled: viewer.mirrorAnimated
                NumberAnimation { duration: 200 }
            }
        }

        ZoomPanControl {
            id: zoomPan

            readonly property bool turned: viewer.layoutRotation === 90 || viewer.layoutRotation === 270

            anchors.centerIn: parent
            width: turned ? parent.height : parent.width
            height: turned ? parent.width : parent.height
            rotation: viewer.layoutRotation
            mainViewModel: viewer.vm
            previewer: previewer

            AutoScrollViewer {
                id: scroller

                variant: ControlTheme.Main
                // A size that is not given (not a number, or none yet) fills the control.
                width: viewer.orvixer.ScrollViewerWidth > 0 ? viewer.orvixer.ScrollViewerWidth : zoomPan.width
                height: viewer.orvixer.ScrollViewerHeight > 0 ? viewer.orvixer.ScrollViewerHeight : zoomPan.height
                x: (zoomPan.width - width) / 2
                verticalScrollBarVisibility: viewer.vm.MainWindow.ToggleScrollBarVisibility
                horizontalScrollBarVisibility: 0
                // The image is centred in what the bars leave of the viewer.
                contentWidth: Math.max(flickable.width, mainBorder.width)
                contentHeight: Math.max(flickable.height, mainBorder.height)
                transform: [
                    Scale {
                        xScale: zoomPan.zoomScale
                        yScale: zoomPan.zoomScale
                        Behavior on xScale { enabled: zoomPan.transitionsEnabled; NumberAnimation { duration: 250 } }
                        Behavior on yScale { enabled: zoomPan.transitionsEnabled; NumberAnimation { duration: 250 } }
                    },
                    Translate {
                        x: zoomPan.translateX
                        y: zoomPan.translateY
                        Behavior on x { enabled: zoomPan.transitionsEnabled; NumberAnimation { duration: 250 } }
                        Behavior on y { enabled: zoomPan.transitionsEnabled; NumberAnimation { duration: 250 } }
                    }
                ]

                BrushFill {
                    id: mainBorder

                    width: viewer.orvixer.ImageWidth
                    height: viewer.orvixer.ImageHeight
                    x: Math.max(0, (scroller.flickable.width - width) / 2)
                    y: Math.max(0, (scroller.flickable.height - height) / 2)
                    brush: viewer.vm.MainWindow.ConstrainedImageBackground

                    PicBox {
                        id: mainImage

                        anchors.fill: parent
                        imageType: viewer.orvixer.ImageType
                        secondaryImageWidth: viewer.orvixer.SecondaryImageWidth
                        secondarySource: viewer.orvixer.SecondaryImageSource
                        source: viewer.orvixer.ImageSource
                        fullSize: Qt.size(viewer.orvixer.PixelWidth, viewer.orvixer.PixelHeight)
                        showSideBySide: viewer.orvixer.IsShowingSideBySide
                        displayZoom: zoomPan.zoomScale
                        displayOffset: Qt.point(zoomPan.translateX, zoomPan.translateY)
                        fallbackViewportSize: Qt.size(viewer.width, viewer.height)
                        Accessible.role: Accessible.Graphic
                        Accessible.name: viewer.orvixer.Title
                    }
                }
            }
        }
    }

    ZoomPreviewer {
        id: previewer

        vm: viewer.vm
        zoomPanControl: zoomPan
        previewedControl: scroller
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.rightMargin: rightMargin
        anchors.bottomMargin: bottomMargin
        z: 90
        visible: viewer.vm.MainWindow.IsZoomPreviewerVisible
    }
}
