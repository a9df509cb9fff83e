// The zoom page: reset on image change, no zooming out past the fitted size, animated zoom, the
// zoom-percentage pop-up and the zoom previewer (shown or hidden at once); the wheel mode (saved at
// once); and the zoom step of one wheel notch.
pragma ComponentBehavior: Bound
import QtQuick
import Mervane.Ui

Column {
    id: root

    required property MainViewModel vm
    readonly property TranslationViewModel texts: vm.Translation
    readonly property SettingsViewModel settings: vm.SettingsViewModel

    ZoomSettingsPage {
        id: page
        vm: root.vm
    }

    component ViewModelSwitch: SettingsSwitch {
        enabled: root.settings !== null
    }

    SettingsHeading {
        text: root.texts.Zoom
    }
    ViewModelSwitch {
        objectName: "ResetZoomSwitch"
        text: root.texts.ResetZoomOnChange
        value: root.settings ? root.settings.IsResettingZoomOnImageChange : false
        onFlipped: on => root.settings.IsResettingZoomOnImageChange = on
    }
    ViewModelSwitch {
        objectName: "AvoidZoomingOutSwitch"
        // The text says "don't zoom out past the fitted size": on while zooming out is avoided.
        text: root.texts.AllowZoomOut
        value: root.settings ? root.settings.IsAvoidingZoomingOut : false
        onFlipped: on => root.settings.IsAvoidingZoomingOut = on
    }
    ViewModelSwitch {
        objectName: "AnimatedZoomSwitch"
        text: root.texts.UseAnimatedZoom
        value: root.settings ? root.settings.IsZoomAnimated : false
        onFlipped: on => root.settings.IsZoomAnimated = on
    }
    ViewModelSwitch {
        objectName: "ZoomPercentageSwitch"
        text: root.texts.ShowZoomPercentagePopup
        value: root.settings ? root.settings.IsShowingZoomPercentagePopup : false
        onFlipped: on => root.settings.IsShowingZoomPercentagePopup = on
    }
    ViewModelSwitch {
        objectName: "IsShowingZoomPreviewerToggleButton"
        text: root.texts.ShowZoomPreviewer
        value: root.settings ? root.settings.IsShowingZoomPreviewer : false
        onFlipped: on => {
            root.settings.IsShowingZoomPreviewer = on;
            page.previewerSwitched(on);
        }
    }
    SettingsComboBox {
        objectName: "MouseWheelBox"
        Accessible.name: root.texts.MouseWheel
        model: [root.texts.CtrlToZoom, root.texts.ScrollToZoom]
        selectedIndex: page.wheelIndex
        onChosen: index => page.chooseWheel(index)
    }
    SettingsLabel {
        id: zoomSpeedSliderLabel
        text: root.texts.AdjustTimingForZoom
    }
    SettingsSlider {
        objectName: "ZoomSpeedSlider"
        label: zoomSpeedSliderLabel
        enabled: root.settings !== null
        from: 0.1
        to: 1.5
        stepSize: 0.05
        shownValue: root.settings ? root.settings.ZoomSpeed : 0.3
        onValueMoved: newValue => root.settings.ZoomSpeed = newValue
    }
    SettingsLabel {
        objectName: "ZoomSpeedValue"
        topGap: 0
        color: Theme.PageTextFadedColor
        text: root.settings ? String(root.settings.GetZoomSpeed) : ""
    }
}
