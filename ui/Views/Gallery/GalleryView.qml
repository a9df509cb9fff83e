// The gallery's host in the main view: the tile list with its scroll bar, the button that closes the
// full gallery, the menus of the tiles and of the background, and the tiles' tooltip. The host itself
// carries out the gallery's mode (its height, opacity and visibility); the list fills it in the full
// gallery and sits at its bottom edge as the strip otherwise.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mervane.Ui

GalleryAnimationControl {
    id: root

    required property MainViewModel vm
    readonly property GalleryViewModel gallery: vm.Gallery
    readonly property GalleryItemViewModel tileSize: vm.Gallery.GalleryItem
    // The strip's height: the bottom tile height and the room of the list's frame and scroll bar.
    readonly property real stripHeight: tileSize.BottomGalleryItemHeight + 21

    objectName: "GalleryView"
    viewModel: vm
    galleryMode: gallery.GalleryMode
    implicitHeight: stripHeight
    clip: true

    // A text of the tiles' tooltip: at most 600 pixels wide, the middle of a long path left out.
    component TipText: Text {
        width: Math.min(implicitWidth, 600)
        textFormat: Text.PlainText
        elide: Text.ElideMiddle
        color: Theme.MainTextColor
    }

    Item {
        id: area

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: root.gallery.GalleryVerticalAlignment === GalleryViewModel.Stretch
                ? root.height : Math.min(root.height, root.stripHeight)

        // The veil over the picture; while the full gallery scrolls it shows a held copy of itself.
        GalleryBackdrop {
            id: backdrop

            objectName: "GalleryBackdrop"
            anchors.fill: parent
            color: Theme.SecondaryBackgroundColor
            prepared: root.gallery.IsGalleryExpanded
            // Not while the gallery fades in: the copy is of the window's finished pixels.
            held: root.gallery.IsGalleryExpanded && scrollRest.scrolling && root.opacity === 1
        }
        Rectangle {
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            height: 1
            color: Theme.TertiaryBorderColor
        }

        GalleryListBox {
            id: list

            objectName: "GalleryListBox"
            anchors.top: parent.top
            anchors.topMargin: 1
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: bar.top
            // The strip is as high as its tiles: no room around them.
            padding: 0
            viewModel: root.vm
            itemWidth: root.tileSize.ItemWidth
            itemHeight: root.tileSize.ItemHeight
            itemMargin: root.tileSize.ItemMargin
            stretch: root.gallery.GalleryStretch
            orientation: root.gallery.GalleryOrientation
            currentIndex: root.vm.Orvixer.Index
            delegate: GalleryTile {}
            // Just under one for the frame the veil takes its copy in: the tiles' opaque pictures then
            // let what is behind them be drawn (same look).
            opacity: backdrop.capturing ? 0.999 : 1
            // A scroll holds the veil's copy until the list has rested for a moment.
            onContentXChanged: {
                scrollRest.scrolling = true;
                scrollRest.restart();
            }
            onTileMenuRequested: (index, path, x, y) => {
                const at = list.mapToItem(root, x, y);
                root.tileMenuNow().openFor(path, index, at.x, at.y);
            }

            TapHandler {
                acceptedButtons: Qt.RightButton
                onTapped: eventPoint => {
                    const at = list.mapToItem(root, eventPoint.position.x, eventPoint.position.y);
                    root.galleryMenuNow().popup(at.x, at.y);
                }
            }
        }

        Timer {
            id: scrollRest

            // Set apart from `running`: a restart passes through not running.
            property bool scrolling: false

            interval: 300
            onTriggered: scrolling = false
        }

        ScrollBar {
            id: bar

            objectName: "GalleryScrollBar"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            orientation: Qt.Horizontal
            // The lists' scroll-bar look; an arrow moves as far as a wheel step.
            variant: ControlTheme.MainScrollbar
            stepSize: list.contentWidth > 0 ? 64 / list.contentWidth : 0
            policy: ScrollBar.AlwaysOn
            size: list.contentWidth > 0 ? Math.min(1, list.width / list.contentWidth) : 1
            position: list.contentWidth > 0 ? list.contentX / list.contentWidth : 0
            // Only a move of the bar itself scrolls the list: writing back the place the list already
            // has would run this binding again from inside itself.
            onPositionChanged: {
                const x = position * list.contentWidth;
                if (Math.abs(x - list.contentX) > 0.01)
                    list.contentX = x;
            }
        }
    }

    Button {
        objectName: "CloseGalleryButton"
        Accessible.name: root.vm.Translation.CloseGallery
        anchors.top: parent.top
        anchors.right: parent.right
        width: 50
        height: 60
        z: 99
        visible: root.gallery.IsGalleryExpanded
        focusPolicy: Qt.NoFocus
        onClicked: if (root.gallery.ToggleGalleryCommand) root.gallery.ToggleGalleryCommand.execute(undefined)
        contentItem: PathIcon {
            iconData: "CloseGeometry"
        }
    }

    // The bars' tooltip frame in the palette's colours, holding the tile's four texts.
    BarToolTip {
        id: tip

        readonly property GalleryItem tile: list.hoveredItem

        parent: tile ?? root
        visible: tile !== null
        x: 0
        y: -height
        contentItem: Column {
            spacing: 2

            TipText {
                text: tip.tile ? tip.tile.FileName : ""
                font.family: "Roboto"
                font.bold: true
                font.pixelSize: 14
                bottomPadding: 4
            }
            TipText {
                text: tip.tile ? tip.tile.FileLocation : ""
            }
            TipText {
                text: tip.tile ? tip.tile.FileSize : ""
            }
            TipText {
                text: tip.tile ? tip.tile.FileDate : ""
            }
        }
    }

    // The menus are made from their files when first asked for: the view exists from the start,
    // most runs never open them.
    property Menu galleryMenu: null
    property Menu tileMenu: null

    function galleryMenuNow(): Menu {
        if (!galleryMenu)
            galleryMenu = Qt.createComponent("GalleryMenu.qml").createObject(root, {
                vm: root.vm
            }) as Menu;
        return galleryMenu;
    }
    function tileMenuNow(): Menu {
        if (!tileMenu) {
            tileMenu = Qt.createComponent("GalleryTileMenu.qml").createObject(root, {
                vm: root.vm
            }) as Menu;
            tileMenu.closed.connect(() => list.tileMenuClosed());
        }
        return tileMenu;
    }
}
