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

        Loader {
            anchors.horizontalCenter: parent.horizontalCenter
            active: root.dropArea.previewKind !== FileDropArea.ImagePreview
                    && root.dropArea.previewKind !== FileDropArea.NoPreview
            sourceComponent: root.dropArea.previewKind === FileDropArea.FolderPreview ? folderIcon
                             : root.dropArea.previewKind === FileDropArea.ArchivePreview ? zipIcon : linkIcon
        }
        Image {
            objectName: "DropThumbnail"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.dropArea.previewKind === FileDropArea.ImagePreview && status === Image.Ready
            source: root.dropArea.previewKind === FileDropArea.ImagePreview ? root.dropArea.previewSource : ""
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

    Component { id: folderIcon; DirectoryIcon {} }
    Component { id: zipIcon; ZipIcon {} }
    Component { id: linkIcon; LinkChain {} }
}
