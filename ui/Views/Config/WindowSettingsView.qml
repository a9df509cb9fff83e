// The window page: auto-fit and the margin it keeps from the screen's edges (the margin controls and
// the stay-centred switch act only under auto-fit), staying on top, staying centred, opening files
// of other starts in this window and confirming Escape. Auto-fit, top-most and the same-window switch
// run their toggles (applied and saved) and show the setting the toggle changed; the others write their
// setting, which reaches the file with the next save.
pragma ComponentBehavior: Bound
import QtQuick
import Mervane.Ui

Column {
    id: root

    required property MainViewModel vm
    readonly property TranslationViewModel texts: vm.Translation
    readonly property SettingsViewModel settings: vm.SettingsViewModel
    readonly property bool autoFit: vm.GlobalSettings.IsAutoFit

    SettingsHeading {
        text: root.texts.WindowScaling
    }
    SettingsSwitch {
        objectName: "AutoFitSwitch"
        text: root.texts.AutoFitWindow
        enabled: root.vm.Tools.ChangeAutoFitCommand !== null
        value: root.autoFit
        onFlipped: root.vm.Tools.ChangeAutoFitCommand.execute()
    }
    SettingsLabel {
        id: marginSliderLabel
        text: root.texts.WindowMargin
        enabled: root.autoFit
    }
    SettingsSlider {
        objectName: "MarginSlider"
        label: marginSliderLabel
        enabled: root.autoFit && root.settings !== null
        from: 0
        to: 100
        stepSize: 1
        shownValue: root.settings ? root.settings.WindowMargin : 0
        onValueMoved: newValue => root.settings.WindowMargin = newValue
    }
    SettingsLabel {
        objectName: "MarginValue"
        topGap: 0
        bottomGap: 15
        enabled: root.autoFit
        color: Theme.PageTextFadedColor
        text: root.settings ? String(root.settings.WindowMargin) : ""
    }
    SettingsHeading {
        text: root.texts.WindowManagement
    }
    SettingsSwitch {
        objectName: "TopMostSwitch"
        text: root.texts.StayTopMost
        enabled: root.vm.Tools.ChangeTopMostCommand !== null
        value: root.vm.GlobalSettings.IsTopMost
        onFlipped: root.vm.Tools.ChangeTopMostCommand.execute()
    }
    SettingsSwitch {
        objectName: "StayCenteredSwitch"
        text: root.texts.StayCentered
        enabled: root.autoFit && root.settings !== null
        value: root.settings ? root.settings.IsStayingCentered : false
        onFlipped: on => root.settings.IsStayingCentered = on
    }
    SettingsSwitch {
        objectName: "SameWindowSwitch"
        text: root.texts.OpenInSameWindow
        enabled: root.settings !== null && root.vm.Tools.ToggleOpeningInSameWindowCommand !== null
        value: root.settings ? root.settings.IsOpeningInSameWindow : false
        // The toggle writes the setting and starts or stops the listener for other starts.
        onFlipped: root.vm.Tools.ToggleOpeningInSameWindowCommand.execute()
    }
    SettingsSwitch {
        objectName: "EscapeConfirmationSwitch"
        text: root.texts.ShowConfirmationOnEsc
        enabled: root.settings !== null
        value: root.settings ? root.settings.IsShowingConfirmationOnEsc : false
        onFlipped: on => root.settings.IsShowingConfirmationOnEsc = on
    }
}
