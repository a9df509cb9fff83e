// The drop preview: a translucent, blurred backdrop over the main view and, centred on it, the
// folder, archive or link icon or the dragged image scaled to fit, above the "drop to open" caption.
// It takes no input; the drop area under it decides what it shows.
pragma ComponentBehavior: Bound
import QtQuick
import Mervane.Ui

Item {
    id: root

    required property MainViewModel vm
    required property FileDropArea dropArea
    required property Item blurSource
    // The room the preview leaves for the title bar, the bottom bar and a margin.
    readonly property real chrome: vm.MainWindow.TitlebarHeight + vm.MainWindow.BottombarHeight + 50

    objectName: "DragDropView"
    enabled: false

    BlurMask {
        anchors.fill: parent
        source: root.blurSource
        blurRadius: 9
    }
    Rectangle {
        anchors.fill: parent
        color: Theme.AltBackgroundColor
    }

    Column {
        anchors.centerIn: parent

        // The icons are small drawings: each is made once and shown for its kind.
        DirectoryIcon {
            objectName: "DropFolder"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.dropArea.previewKind === FileDropArea.FolderPreview
        }
        ZipIcon {
            objectName: "DropArchive"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.dropArea.previewKind === FileDropArea.ArchivePreview
        }
        LinkChain {
            objectName: "DropLink"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.dropArea.previewKind === FileDropArea.LinkPreview
        }
        // A picture the preload cache holds shows at once; any other is read from its file.
        ThumbImage {
            objectName: "DropCachedPreview"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.dropArea.previewKind === FileDropArea.ImagePreview && root.dropArea.hasCachedPreview
            image: root.dropArea.cachedPreview
            stretch: GalleryViewModel.Uniform
            width: Math.max(1, root.width - root.chrome)
            height: Math.max(1, root.height - root.chrome)
            opacity: 0.95
        }
        Image {
            objectName: "DropThumbnail"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.dropArea.previewKind === FileDropArea.ImagePreview && !root.dropArea.hasCachedPreview
                     && status === Image.Ready
            source: root.dropArea.previewKind === FileDropArea.ImagePreview && !root.dropArea.hasCachedPreview
                    ? root.dropArea.previewSource : ""
            asynchronous: true
            sourceSize.height: 420
            width: Math.max(1, root.width - root.chrome)
            height: Math.max(1, root.height - root.chrome)
            fillMode: Image.PreserveAspectFit
            opacity: 0.95
            smooth: true
        }
        Text {
            objectName: "TxtDragToView"
            anchors.horizontalCenter: parent.horizontalCenter
            topPadding: 20
            horizontalAlignment: Text.AlignHCenter
            text: root.dropArea.caption
            color: Theme.MainTextColor
            font.family: "Roboto"
            font.weight: Font.Black
            font.pixelSize: 16
        }
    }
}
