// The effects tab of the effects view: dehaze, clarity, film grain, sharpen and vignette (the tab's
// reset covers these five), blur, pencil sketch, posterize and solarize, then the black-and-white,
// negative and old-movie switches in one row.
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
    component Toggle: Switch {
        id: toggle

        required property string name
        readonly property int index: tab.controller.controlInfo(name).index

        objectName: name
        checked: tab.controller.Values[index] === 1
        StyleClass.hover: StyleClass.AltHover
        onToggled: {
            tab.controller.setValue(toggle.index, checked ? 1 : 0);
            checked = Qt.binding(() => tab.controller.Values[toggle.index] === 1);
        }
    }

    Column {
        x: 15
        y: 10
        width: tab.availableWidth - 30
        spacing: 4
        bottomPadding: 10

        EffectsTabHead {
            text: tab.texts.Effects
            resetName: "ResetEffectsTabBtn"
            resetToolTip: tab.texts.ResetButtonText
            onReset: tab.controller.resetEffects()
        }
        Row_ { name: "DehazeSlider"; label: tab.texts.Dehaze; resetName: "ResetDehazeBtn" }
        Row_ { name: "ClaritySlider"; label: tab.texts.Clarity; resetName: "ResetClarityBtn" }
        Row_ { name: "GrainSlider"; label: tab.texts.FilmGrain; resetName: "ResetGrainBtn" }
        Row_ { name: "SharpenSlider"; label: tab.texts.Sharpen; resetName: "ResetSharpenBtn" }
        Row_ { name: "VignetteSlider"; label: tab.texts.Vignette; resetName: "ResetVignetteBtn" }
        Row_ { name: "BlurSlider"; label: tab.texts.Blur; resetName: "ResetBlurBtn" }
        Row_ { name: "PencilSketchSlider"; label: tab.texts.PencilSketch; resetName: "ResetPencilSketchBtn" }
        Row_ { name: "PosterizeSlider"; label: tab.texts.Posterize; resetName: "ResetPosterizeBtn" }
        Row_ { name: "SolarizeSlider"; label: tab.texts.Solarize; resetName: "ResetSolarizeBtn" }
        // The three switches side by side, so that the tab shows whole.
        Row {
            topPadding: 8
            spacing: 20

            Toggle { name: "BlackAndWhiteToggleButton"; text: tab.texts.BlackAndWhite }
            Toggle { name: "NegativeToggleButton"; text: tab.texts.NegativeColors }
            Toggle { name: "OldMovieToggleButton"; text: tab.texts.OldMovie }
        }
    }
}
