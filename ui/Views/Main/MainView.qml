// The body of the main window: the current view (the image viewer or the start screen), the side
// arrows and the gallery button, the thumbnail gallery, the loading spinner, the in-window message
// overlay, the hover bar, the window buttons of the hidden interface, the annotation editor and the
// copy feedback, with the pointer rules of the image area and its hover zones.
// Without bound component scopes: Qt 6.4's Loader cannot make a component of a bound document ("Cannot
// instantiate bound component outside its creation context"), and the hover bar comes from one.
import QtQuick
import Mervane.Ui

Item {
    id: root

    required property MainViewModel vm
    required property MainWindowController shell
    readonly property MainWindowViewModel mainWindow: vm.MainWindow

    clip: true

    // The image viewer item that the display creates; it fills the content area while shown.
    Item {
        id: imageHost

        anchors.fill: parent
        // The bottom gallery's room below the image.
        anchors.bottomMargin: root.vm.Gallery.GalleryMargin.bottom
        visible: root.mainWindow.CurrentView === MainWindowViewModel.ImageViewer

        readonly property Item viewer: root.vm.ImageViewer
        onViewerChanged: if (viewer) {
            viewer.parent = imageHost;
            viewer.anchors.fill = imageHost;
        }
    }

    // The views below that are not shown at start are made from their files when first needed.

    // Crop mode's overlay, centred where the image is shown.
    ViewOnDemand {
        anchors.centerIn: imageHost
        active: root.mainWindow.CurrentView === MainWindowViewModel.CropView && root.vm.Crop !== null
        view: Qt.resolvedUrl("CropControl.qml")
        initial: ({ vm: root.vm })
    }

    ViewOnDemand {
        anchors.fill: parent
        active: root.mainWindow.CurrentView === MainWindowViewModel.StartUpMenu
        view: Qt.resolvedUrl("StartUpMenu.qml")
        initial: ({ vm: root.vm })
    }

    // The side arrows and the gallery button over the image; they fade in on hover.
    ClickArrow {
        objectName: "ClickArrowLeft"
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        vm: root.vm
    }
    ClickArrow {
        objectName: "ClickArrowRight"
        anchors.right: parent.right
        anchors.rightMargin: root.mainWindow.RightControlOffSetMargin.right
        anchors.verticalCenter: parent.verticalCenter
        next: true
        vm: root.vm
    }
    GalleryShortcut {
        objectName: "GalleryShortcut"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        z: 9
        vm: root.vm
    }

    // Wheel turns that no view inside takes go to the wheel rules.
    WheelShortcutArea {
        anchors.fill: parent
        z: -2
    }

    // Presses the views inside leave alone: a double click may go full screen, Shift (or a hidden
    // interface) drags the window, and any press closes the rename box.
    MouseArea {
        anchors.fill: parent
        z: -1
        acceptedButtons: Qt.LeftButton
        property point pressedAt
        onPressed: mouse => {
            pressedAt = Qt.point(mouse.x, mouse.y);
            if (root.mainWindow.IsEditableTitlebarOpen)
                root.mainWindow.IsEditableTitlebarOpen = false;
        }
        onPositionChanged: mouse => {
            const dragsWindow = !root.mainWindow.IsUIShown || (mouse.modifiers & Qt.ShiftModifier);
            if (pressed && dragsWindow && Math.abs(mouse.x - pressedAt.x) + Math.abs(mouse.y - pressedAt.y) > 4)
                root.shell.startMove();
        }
        onDoubleClicked: root.shell.imageAreaDoubleClicked()
    }

    // A right press that no view inside takes opens the context menu where it was pressed.
    MouseArea {
        objectName: "ContextMenuArea"
        anchors.fill: parent
        z: -1
        acceptedButtons: Qt.RightButton
        onPressed: mouse => {
            contextMenu.ensureBuilt();
            contextMenu.popup(mouse.x, mouse.y);
        }
    }
    CommandMenu {
        id: contextMenu

        objectName: "ImageContextMenu"
        menuModel: CommandMenuModel {
            viewModel: root.vm
            table: "Context"
        }
    }

    // The quick pop-ups, each while its flag is set; closing one clears its flag.
    QuickPopUpLoader {
        objectName: "NavigationPopUp"
        vm: root.vm
        open: root.mainWindow.IsNavigationDialogOpen
        table: "NavigationPopUp"
        onFinished: root.mainWindow.IsNavigationDialogOpen = false
    }
    QuickPopUpLoader {
        objectName: "QuickEditingPopUp"
        vm: root.vm
        open: root.mainWindow.IsQuickEditingDialogOpen
        table: "QuickEditing"
        onFinished: root.mainWindow.IsQuickEditingDialogOpen = false
    }
    QuickPopUpLoader {
        objectName: "QuickSettingsPopUp"
        vm: root.vm
        open: root.mainWindow.IsQuickSettingsDialogOpen
        table: "QuickSettings"
        onFinished: root.mainWindow.IsQuickSettingsDialogOpen = false
    }

    // The hover zones: the window buttons fade in while the pointer is in the top-right corner of
    // the view and, in preview mode, the hover bar while it is in the bottom band.
    HoverZoneTracker {
        id: zones

        windowButtonsAvailable: altButtons.visible
        hoverBarAvailable: root.mainWindow.IsPreviewMode && hoverBar.item !== null
        onShowWindowButtons: altButtons.show()
        onHideWindowButtonsAfterDelay: delay => altButtons.hideAfterDelay(delay)
        onShowHoverBar: (hoverBar.item as HoverBar).show()
        onHideHoverBarAfterDelay: delay => (hoverBar.item as HoverBar).hideAfterDelay(delay)
    }
    HoverHandler {
        onPointChanged: zones.pointerMoved(point.position.x, point.position.y, root.width, root.height,
                                           altButtons.pointerOver, hoverBar.item !== null && (hoverBar.item as HoverBar).pointerOver)
    }

    // The thumbnail gallery: a strip at the bottom or the whole view.
    GalleryView {
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        z: 1
        vm: root.vm
    }

    SpinWaiter {
        anchors.centerIn: parent
        z: 3
        visible: root.mainWindow.IsLoadingIndicatorShown
    }

    // The in-window messages lie over the view's area, but above the window's overlay (Qt Quick
    // puts it at the z of 1000001 in the window's root item): over every card and pop-up shown there
    // (the menus' cards, the quick pop-ups, the dialogs), so that a message answering a card's entry
    // is never hidden by the card. Not in the overlay itself, which counts what it holds as pop-ups
    // that take the keys. The view's parent is that root item.
    TooltipOverlay {
        objectName: "MessageOverlay"
        parent: root.Window.contentItem
        x: root.x
        y: root.y
        width: root.width
        height: root.height
        z: 1000002
        tip: root.vm.ToolTip
        // Long messages wrap inside the view, whatever the title's room.
        maximumTextWidth: Math.min(root.width - 20, Math.max(200, root.mainWindow.TitleMaxWidth))
    }

    // The hover bar exists once the interface has asked for it; it floats over the bottom of the view.
    Loader {
        id: hoverBar

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        active: root.vm.HoverbarViewModel.IsHoverBarCreated
        sourceComponent: HoverBar {
            objectName: "HoverBar"
            vm: root.vm
            viewWidth: root.width
            viewHeight: root.height
        }
    }

    AltButtonsPanel {
        id: altButtons

        objectName: "AltButtonsPanel"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.rightMargin: root.mainWindow.RightControlOffSetMargin.right
        z: 100
        visible: root.mainWindow.AreOverlayWindowControlsVisible
        vm: root.vm
    }

    // Files, folders and links dragged over the view: previewed while dragged, opened when dropped.
    FileDropArea {
        id: fileDropArea

        objectName: "FileDropArea"
        anchors.fill: parent
        z: -3
        vm: root.vm
    }
    ViewOnDemand {
        anchors.fill: parent
        z: 99
        active: fileDropArea.dragging
        view: Qt.resolvedUrl("../DragDrop/DragDropView.qml")
        initial: ({ vm: root.vm, dropArea: fileDropArea, blurSource: imageHost })
    }

    // The file search (Ctrl+F), open while the main window's flag says so.
    ViewOnDemand {
        id: fileSearch

        anchors.fill: parent
        z: 150
        active: root.mainWindow.IsFileSearchDialogOpen
        view: Qt.resolvedUrl("../PopUps/FileSearchDialog.qml")
        initial: ({ vm: root.vm })
    }
    Connections {
        target: fileSearch.item
        ignoreUnknownSignals: true
        function onClosed() {
            root.mainWindow.IsFileSearchDialogOpen = false;
        }
    }

    // The open dialog of the main window.
    OpenDialogHost {
        anchors.fill: parent
        main: true
    }

    // The save dialog and the save questions of the main window.
    SaveTargetHost {
        anchors.fill: parent
        main: true
    }

    // The close question, open while the main window's flag says so.
    ViewOnDemand {
        id: closeDialog

        anchors.fill: parent
        z: 150
        active: root.mainWindow.IsCloseDialogOpen
        view: Qt.resolvedUrl("../PopUps/CloseDialog.qml")
        initial: ({ vm: root.vm })
    }
    Connections {
        target: closeDialog.item
        ignoreUnknownSignals: true
        function onClosed() {
            root.mainWindow.IsCloseDialogOpen = false;
        }
    }

    // The delete question, shown while it is asked; it goes once its closing animation has ended.
    ViewOnDemand {
        id: deleteDialog

        readonly property bool asked: DeleteConfirmation.IsOpen

        anchors.fill: parent
        z: 150
        active: false
        onAskedChanged: if (asked)
            active = true
        view: Qt.resolvedUrl("../PopUps/DeleteDialog.qml")
        initial: ({ vm: root.vm })
    }
    Connections {
        target: deleteDialog.item
        ignoreUnknownSignals: true
        function onClosed() {
            deleteDialog.active = false;
        }
    }

    // The image stitcher, open while the main window's flag says so; each opening makes a new one. The
    // in-window messages stay readable over its veil.
    ViewOnDemand {
        id: imageStitch

        anchors.fill: parent
        z: 98
        active: root.mainWindow.IsImageStitchOpen
        view: Qt.resolvedUrl("../UC/PopUps/ImageStitchDialog.qml")
        initial: ({ vm: root.vm })
    }
    Connections {
        target: imageStitch.item
        ignoreUnknownSignals: true
        function onClosed() {
            root.mainWindow.IsImageStitchOpen = false;
        }
    }
    // The annotation editor, over everything else in the view while it is open.
    ViewOnDemand {
        anchors.fill: parent
        z: 120
        active: root.vm.AnnotationEditor !== null
        view: Qt.resolvedUrl("../PopUps/AnnotationEditorDialog.qml")
        initial: ({ vm: root.vm })
    }

    CopyFeedbackOverlay {
        anchors.fill: parent
        z: 200
    }
}
