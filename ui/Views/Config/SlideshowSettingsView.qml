// The slideshow page: the interval of the slideshow in whole seconds, 1 to 120.
pragma ComponentBehavior: Bound
import QtQuick
import Mervane.Ui

Column {
    id: root

    required property MainViewModel vm
    readonly property TranslationViewModel texts: vm.Translation
    readonly property SettingsViewModel settings: vm.SettingsViewModel

    SettingsHeading {
        text: root.texts.Slideshow
    }
    SettingsLabel {
        id: slideshowSliderLabel
        text: root.texts.AdjustTimingForSlideshow
    }
    SettingsSlider {
        objectName: "SlideshowSlider"
        label: slideshowSliderLabel
        enabled: root.settings !== null
        from: 1
        to: 120
        stepSize: 1
        shownValue: root.settings ? root.settings.SlideshowSpeed : 1
        onValueMoved: newValue => root.settings.SlideshowSpeed = newValue
    }
    SettingsLabel {
        objectName: "SlideshowValue"
        topGap: 0
        color: Theme.PageTextFadedColor
        text: root.settings ? root.settings.GetSlideshowSpeed + " " + root.texts.SecAbbreviation : ""
    }
}
