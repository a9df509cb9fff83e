// The navigation page: sub-folders, looping and the taskbar progress (each its settings toggle,
// applied and saved), and the interval at which a held navigation key or button advances.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mervane.Ui

Column {
    id: root

    required property MainViewModel vm
    readonly property TranslationViewModel texts: vm.Translation
    readonly property SettingsViewModel settings: vm.SettingsViewModel

    SettingsHeading {
        text: root.texts.Navigation
    }
    SettingsSwitch {
        objectName: "SubdirectoriesSwitch"
        text: root.texts.SearchSubdirectory
        value: root.vm.GlobalSettings.IsIncludingSubdirectories
        onFlipped: root.vm.Tools.ToggleSubdirectoriesCommand.execute()
    }
    SettingsSwitch {
        objectName: "LoopingSwitch"
        text: root.texts.IsLooping
        ToolTip.text: root.texts.ToggleLooping
        ToolTip.visible: hovered
        value: root.vm.GlobalSettings.IsLooping
        onFlipped: root.vm.Tools.ToggleLoopingCommand.execute()
    }
    SettingsSwitch {
        objectName: "TaskBarToggleButton"
        text: root.texts.ToggleTaskbarProgress
        value: root.vm.GlobalSettings.IsShowingTaskbarProgress
        onFlipped: root.vm.Tools.ToggleTaskbarProgressCommand.execute()
    }
    SettingsHeading {
        id: navSpeedSliderLabel
        topGap: 10
        bottomGap: 10
        text: root.texts.AdjustNavSpeed
    }
    SettingsSlider {
        objectName: "NavSpeedSlider"
        label: navSpeedSliderLabel
        enabled: root.settings !== null
        from: 0.05
        to: 0.95
        stepSize: 0.01
        shownValue: root.settings ? root.settings.NavSpeed : 0.3
        onValueMoved: newValue => root.settings.NavSpeed = newValue
    }
    SettingsLabel {
        objectName: "NavSpeedValue"
        topGap: 0
        bottomGap: 15
        color: Theme.PageTextFadedColor
        text: root.settings ? root.settings.GetNavSpeed.toLocaleString(Qt.locale(), "f", -128) + " " + root.texts.SecAbbreviation : ""
    }
}
