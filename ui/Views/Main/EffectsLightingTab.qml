// The lighting tab of the effects view: exposure, brightness, contrast and gamma under a head that
// resets the tab, then the tonal section (highlights, shadows, blacks and whites).
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mervane.Ui

ScrollView {
    id: tab

    required property EffectsViewController controller
    required property TranslationViewModel texts

    contentWidth: availableWidth
    clip: true
    ScrollBar.horizontal.policy: ScrollBar.AlwaysOff

    component Row_: EffectSliderRow {
        controller: tab.controller
        resetText: tab.texts.Reset
    }

    Column {
        x: 15
        y: 10
        width: tab.availableWidth - 30
        spacing: 4
        bottomPadding: 10

        EffectsTabHead {
            text: tab.texts.Lighting
            resetName: "ResetLightingTabBtn"
            resetToolTip: "Reset Lighting"
            onReset: tab.controller.resetLighting()
        }
        Row_ { name: "ExposureSlider"; label: tab.texts.ExposureBias; resetName: "ResetExposureBtn" }
        Row_ { name: "BrightnessSlider"; label: tab.texts.Brightness; resetName: "ResetBrightnessBtn" }
        Row_ { name: "ContrastSlider"; label: tab.texts.Contrast; resetName: "ResetContrastBtn" }
        Row_ { name: "GammaSlider"; label: tab.texts.Gamma; resetName: "ResetGammaBtn" }
        EffectsTabHead {
            text: tab.texts.Tonal
        }
        Row_ { name: "HighlightsSlider"; label: tab.texts.Highlights; resetName: "ResetHighlightsBtn"; sliderGap: 0; sliderPadding: 0 }
        Row_ { name: "ShadowsSlider"; label: tab.texts.Shadows; resetName: "ResetShadowsBtn"; sliderGap: 0; sliderPadding: 0 }
        Row_ { name: "BlacksSlider"; label: tab.texts.Blacks; resetName: "ResetBlacksBtn"; sliderGap: 0; sliderPadding: 0 }
        Row_ { name: "WhitesSlider"; label: tab.texts.Whites; resetName: "ResetWhitesBtn"; sliderGap: 0; sliderPadding: 0 }
    }
}
