// The gallery page: the bottom gallery shown (and shown with the interface hidden), the tile sizes of
// the full and of the bottom gallery, and how each gallery stretches its pictures. The two switches show
// the settings their commands change (the interface toggles do nothing in preview mode, so the second
// switch is disabled there). Sizes and stretches go into the settings at once and reach the file when
// the window closes.
pragma ComponentBehavior: Bound
import QtQuick
import Mervane.Ui

Column {
    id: root

    required property MainViewModel vm
    readonly property TranslationViewModel texts: vm.Translation
    readonly property SettingsViewModel settings: vm.SettingsViewModel
    readonly property GalleryItemViewModel item: vm.Gallery.GalleryItem
    readonly property list<string> stretchNames: [texts.Uniform, texts.UniformToFill, texts.Fill, texts.None,
        texts.Square, texts.FillSquare]

    GallerySettingsPage {
        id: page
        vm: root.vm
    }

    component SizeLabel: SettingsHeading {
        font.pixelSize: 12
        topGap: 10
        bottomGap: 10
    }

    SettingsHeading {
        text: root.texts.GallerySettings
    }
    SettingsSwitch {
        objectName: "ToggleBottomGalleryButton"
        text: root.texts.IsShowingBottomGallery
        enabled: root.vm.Gallery.ToggleBottomGalleryCommand !== null
        // The setting, not whether the strip is on screen now (preview mode and the hidden interface
        // keep it away without changing the setting).
        value: root.vm.Settings.IsBottomGalleryShown
        onFlipped: root.vm.Gallery.ToggleBottomGalleryCommand.execute()
    }
    SettingsSwitch {
        objectName: "BottomGalleryInHiddenUiSwitch"
        text: root.texts.ShowBottomGalleryWhenUiIsHidden
        enabled: root.settings !== null && root.vm.Tools.ToggleBottomGalleryShownInHiddenUICommand !== null
                 && !root.vm.MainWindow.IsPreviewMode
        value: root.settings ? root.settings.IsBottomGalleryShownInHiddenUI : false
        onFlipped: root.vm.Tools.ToggleBottomGalleryShownInHiddenUICommand.execute()
    }
    SizeLabel {
        id: expandedGallerySliderLabel
        text: root.texts.ExpandedGalleryItemSize
        font.pixelSize: 14
    }
    SettingsSlider {
        objectName: "ExpandedGallerySlider"
        label: expandedGallerySliderLabel
        stepSize: 1
        to: root.item.MaxExpandedGalleryItemHeight
        from: root.item.MinExpandedGalleryItemHeight
        shownValue: root.item.ExpandedGalleryItemHeight
        onValueMoved: newValue => page.expandedSizeMoved(newValue)
    }
    SizeLabel {
        objectName: "ExpandedGallerySize"
        text: root.item.ExpandedGalleryItemHeight
        topGap: 0
        bottomGap: 15
    }
    SizeLabel {
        id: bottomGallerySliderLabel
        text: root.texts.BottomGalleryItemSize
    }
    SettingsSlider {
        objectName: "BottomGallerySlider"
        label: bottomGallerySliderLabel
        stepSize: 1
        to: root.item.MaxGalleryItemHeight
        from: root.item.MinGalleryItemHeight
        shownValue: root.item.BottomGalleryItemHeight
        onValueMoved: newValue => page.bottomSizeMoved(newValue)
    }
    SizeLabel {
        objectName: "BottomGallerySize"
        text: root.item.BottomGalleryItemHeight
        topGap: 0
        bottomGap: 15
    }
    SizeLabel {
        id: fullGalleryComboBoxLabel
        text: root.texts.GalleryThumbnailStretch
        bottomGap: 15
    }
    SettingsComboBox {
        objectName: "FullGalleryComboBox"
        label: fullGalleryComboBoxLabel
        model: root.stretchNames
        selectedIndex: page.fullStretchIndex
        onChosen: index => page.chooseFullStretch(index)
    }
    SizeLabel {
        id: bottomGalleryComboBoxLabel
        text: root.texts.BottomGalleryThumbnailStretch
        topGap: 18
        bottomGap: 15
    }
    SettingsComboBox {
        objectName: "BottomGalleryComboBox"
        label: bottomGalleryComboBoxLabel
        model: root.stretchNames
        selectedIndex: page.bottomStretchIndex
        onChosen: index => page.chooseBottomStretch(index)
    }
}
