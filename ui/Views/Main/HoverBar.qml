// The floating bar over the lower part of the image: open, zoom, rotate, flip, in preview mode the
// edit-mode button, previous and next (repeating while held), and the position of the image in its
// folder. Its buttons follow the width of the main view (a normal and a preview-mode layout); the
// bar is at most MaxWidth wide and the position field takes the room the buttons leave. It fades
// in while the pointer is over it (or, through show(), in the main view's bottom band) and out a
// while after the pointer has left.
pragma ComponentBehavior: Bound
import QtQuick
import Mervane.Ui

Item {
    id: root

    required property MainViewModel vm
    property real viewWidth: width
    property real viewHeight: 600
    readonly property hoverBarLayout layout: MainViewLayouts.hoverBar(viewWidth, viewHeight, vm.MainWindow.IsPreviewMode, vm.Gallery.IsBottomGalleryShown)
    readonly property bool hasFile: (vm.Orvixer.FileInfo, RenameBox.pathOf(vm).length > 0)
    readonly property bool hasImage: vm.Orvixer.ImageSource !== null && vm.Orvixer.ImageSource !== undefined
    readonly property int plainClass: Theme.BarButtonHoverClass
    readonly property bool pointerOver: fade.pointerOver

    // Fades the bar in (it stays hidden while hover buttons may not show).
    function show() {
        fade.show();
    }
    // Fades the bar out after `delay` ms unless the pointer is over it by then.
    function hideAfterDelay(delay: int) {
        fade.hideAfterDelay(delay);
    }

    // The bar sits centred in a band 160 high (50 above a bottom gallery) when the view is tall
    // enough, else at the bottom. The whole band takes the pointer (it fades the bar in).
    height: layout.height > 0 ? layout.height : 37
    visible: vm.HoverbarViewModel.IsHoverbarVisible && layout.fits
    opacity: 0

    HoverFade {
        id: fade

        vm: root.vm
        showInPreviewMode: true
        isHoverBar: true
    }

    component BarButton: IconButton {
        property Command command

        // Raised by a click just before the command runs.
        signal aboutToRun

        width: 38
        height: 35
        backgroundColor: Theme.SecondaryButtonBackgroundColor
        StyleClass.hover: root.plainClass
        onClicked: {
            aboutToRun();
            if (command)
                command.execute(undefined);
        }

        SideBorders {
            rightLine: true
        }
    }
    // Takes the right button of a bar button (the buttons themselves take only the left one).
    component RightPress: MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
    }
    component NavigationButton: IconButton {
        id: navButton

        property Command command
        property bool next: false

        width: root.layout.navigationButtonWidth
        height: 35
        iconData: next ? "FilledArrowRightGeometry" : "FilledArrowLeftGeometry"
        iconWidth: 17
        iconHeight: 20
        backgroundColor: Theme.HoverBarNavigationButtonBackgroundColor
        StyleClass.hover: StyleClass.Hover
        enabled: root.hasFile && command !== null
        busy: command !== null && command.IsExecuting
        onPressed: interval = UIHelper.buttonInterval()
        // A right press opens the quick navigation pop-up.
        TapHandler {
            acceptedButtons: Qt.RightButton
            onPressedChanged: if (pressed) root.vm.MainWindow.OpenNavigationDialog()
        }
        onClicked: {
            if (next)
                root.vm.HoverbarViewModel.IsNextButtonClicked = true;
            else
                root.vm.HoverbarViewModel.IsPreviousButtonClicked = true;
            command.execute(undefined);
        }
        // The pointer comes back here when the click moved the window under it.
        Component.onCompleted: PointerReturnButtons.setButton(next ? PointerReturnButtons.HoverNext
                                                                   : PointerReturnButtons.HoverPrevious, this)

        SideBorders {
            rightLine: true
        }
        BarToolTip {
            visible: navButton.hovered
            text: navButton.next ? root.vm.Translation.NextImage : root.vm.Translation.PrevImage
        }
        ClickedFlagExpiry {
            command: navButton.command
            onExpired: {
                if (navButton.next)
                    root.vm.HoverbarViewModel.IsNextButtonClicked = false;
                else
                    root.vm.HoverbarViewModel.IsPreviousButtonClicked = false;
            }
        }
    }

    Rectangle {
        id: bar

        anchors.verticalCenter: parent.verticalCenter
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(root.width, root.vm.HoverbarViewModel.MaxWidth)
        height: 37
        radius: 6
        color: Theme.MainBackgroundColor
        border.color: Theme.MainBorderColor
        clip: true
        // A bar that is not shown takes no clicks and shows no tooltips.
        enabled: root.opacity > 0

        Row {
            id: row

            x: 1
            y: 1
            height: 35

            BarButton {
                id: open

                visible: root.layout.fileMenuButton
                iconData: "AltFolderGeometry"
                iconWidth: 20
                iconHeight: 17
                enabled: command !== null
                command: root.vm.Tools.OpenFileCommand

                BarToolTip {
                    visible: open.hovered
                    text: root.vm.Translation.OpenFileDialog
                }
            }
            BarButton {
                id: zoomOut

                visible: root.layout.zoomButtons
                iconImage: "ZoomOutImage"
                iconWidth: 21
                iconHeight: 18
                enabled: command !== null
                command: root.vm.Tools.ZoomOutCommand

                BarToolTip {
                    visible: zoomOut.hovered
                    text: root.vm.Translation.ZoomOut
                }
            }
            BarButton {
                id: zoomIn

                visible: root.layout.zoomButtons
                iconImage: "ZoomAltImage"
                iconWidth: 21
                iconHeight: 18
                enabled: command !== null
                command: root.vm.Tools.ZoomInCommand

                BarToolTip {
                    visible: zoomIn.hovered
                    text: root.vm.Translation.ZoomIn
                }
            }
            BarButton {
                id: rotateLeft

                visible: root.layout.rotateLeftButton
                iconData: "RotateLeftGeometry"
                iconWidth: 16
                iconHeight: 16
                isRepeatEnabled: false
                enabled: root.hasImage && command !== null
                command: root.vm.Tools.RotateLeftCommand
                onAboutToRun: root.vm.HoverbarViewModel.IsRotateLeftButtonClicked = true
                Component.onCompleted: PointerReturnButtons.setButton(PointerReturnButtons.HoverRotateLeft, this)

                BarToolTip {
                    visible: rotateLeft.hovered
                    text: root.vm.Translation.RotateLeft
                }
                ClickedFlagExpiry {
                    command: rotateLeft.command
                    onExpired: root.vm.HoverbarViewModel.IsRotateLeftButtonClicked = false
                }
            }
            BarButton {
                id: rotateRight

                visible: root.layout.rotateRightButton
                iconData: "RotateRightGeometry"
                iconWidth: 16
                iconHeight: 16
                isRepeatEnabled: false
                enabled: root.hasImage && command !== null
                command: root.vm.Tools.RotateRightCommand
                onAboutToRun: root.vm.HoverbarViewModel.IsRotateRightButtonClicked = true
                Component.onCompleted: PointerReturnButtons.setButton(PointerReturnButtons.HoverRotateRight, this)

                BarToolTip {
                    visible: rotateRight.hovered
                    text: root.vm.Translation.RotateRight
                }
                ClickedFlagExpiry {
                    command: rotateRight.command
                    onExpired: root.vm.HoverbarViewModel.IsRotateRightButtonClicked = false
                }
            }
            BarButton {
                id: flip

                visible: root.layout.flipButton
                iconData: "FlipGeometry"
                iconWidth: 17
                iconHeight: 17
                isRepeatEnabled: false
                enabled: root.hasImage && command !== null
                command: root.vm.Tools.FlipCommand
                // The icon mirrors while the image is flipped.
                transform: Scale {
                    origin.x: 19
                    xScale: root.vm.Orvixer.ScaleX < 0 ? -1 : 1
                }

                SideBorders {
                    leftLine: true
                }
                BarToolTip {
                    visible: flip.hovered
                    text: root.vm.Translation.IsFlipped
                }
            }
            // The image button opens the quick-editing pop-up with either button.
            BarButton {
                id: imageMenu

                objectName: "HoverImageMenuButton"
                visible: root.layout.imageMenuButton
                iconImage: "UpImage"
                iconWidth: 17
                iconHeight: 17
                isRepeatEnabled: false
                onAboutToRun: root.vm.MainWindow.OpenQuickEditingDialog()

                RightPress {
                    onPressed: root.vm.MainWindow.OpenQuickEditingDialog()
                }
                BarToolTip {
                    visible: imageMenu.hovered
                    text: root.vm.Translation.Image
                }
            }
            // The settings button opens the settings window; a right press opens the quick settings.
            BarButton {
                id: settingsMenu

                objectName: "HoverSettingsMenuButton"
                visible: root.layout.settingsMenuButton
                iconData: "CogGeometry"
                iconWidth: 18
                iconHeight: 18
                isRepeatEnabled: false
                onAboutToRun: root.vm.Window.ShowSettingsWindow()

                RightPress {
                    onPressed: root.vm.MainWindow.OpenQuickSettingsDialog()
                }
                BarToolTip {
                    visible: settingsMenu.hovered
                    text: root.vm.Translation.Settings
                }
            }
            TextIconButton {
                id: editMode

                visible: root.vm.MainWindow.IsPreviewMode && root.layout.editModeButton
                width: root.layout.editModeButtonWidth
                height: 35
                leftPadding: 18
                rightPadding: 18
                text: root.vm.Translation.EditMode
                isRepeatEnabled: false
                backgroundColor: Theme.AccentColor
                foreground: Theme.AccentTextColor
                StyleClass.hover: StyleClass.Hover
                enabled: command !== null
                readonly property Command command: root.vm.Tools.EnterEditingModeCommand
                onClicked: command.execute(undefined)

                SideBorders {
                    rightLine: true
                }
                BarToolTip {
                    visible: editMode.hovered
                    text: root.vm.Translation.EditMode
                }
            }
            NavigationButton {
                command: root.vm.Navigation.PreviousCommand
            }
            NavigationButton {
                next: true
                command: root.vm.Navigation.NextCommand
            }
            // The position of the image in its folder takes the rest of the bar.
            Rectangle {
                id: countPanel

                visible: root.layout.imageCountPanel
                width: Math.max(62, count.implicitWidth + 20, bar.width - 2 - x)
                height: 35
                color: Theme.SecondaryButtonBackgroundColor

                Text {
                    id: count

                    anchors.centerIn: parent
                    color: Theme.MainTextColor
                    font.family: "Roboto"
                    font.pixelSize: 12
                    text: root.vm.Orvixer.GetIndex + " / " + root.vm.Orvixer.Maximum
                }
                HoverHandler {
                    id: countHover
                }
                BarToolTip {
                    visible: countHover.hovered
                    text: root.vm.Translation.ImagePosition
                }
            }
        }
    }
}
